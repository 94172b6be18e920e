/*
 * Makes the spelling worker on the first call of Worker(), then polls it with a timer until it has
 * a dictionary or a failure to report, and emits the matching signal once.
 */
#include "window/spelling_support.h"

namespace korvat {

SpellingSupport::SpellingSupport(std::filesystem::path programDir, std::filesystem::path wordList,
                                 QObject* parent)
    : QObject(parent),
      program_dir_(std::move(programDir)),
      word_list_(std::move(wordList)),
      waiting_(new QTimer(this)) {
    waiting_->setInterval(50);
    // worker_ is not null here, because Worker() starts the timer only after it has made the
    // worker.
    connect(waiting_, &QTimer::timeout, this, [this] {
        if (worker_->Dictionary() == nullptr && worker_->Failure().empty()) return;
        waiting_->stop();
        if (worker_->Dictionary() != nullptr)
            emit dictionaryReady();
        else
            emit dictionaryFailed();
    });
}

SpellingSupport::~SpellingSupport() = default;

QString SpellingSupport::Failure() const {
    return worker_ ? QString::fromUtf8(worker_->Failure()) : QString();
}

SpellingWorker& SpellingSupport::Worker() {
    if (!worker_) {
        worker_ = std::make_unique<SpellingWorker>(program_dir_, word_list_);
        waiting_->start();
    }
    return *worker_;
}

}  // namespace korvat
