#pragma once
// The window's share of the spelling check: the background worker, made on
// first need so that a window that never shows a text loads no dictionary,
// and a signal once the dictionary is loaded, so that the text box's
// underline and the Problems list can catch up.

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "workspace/spelling_worker.h"

namespace korvat {

class SpellingSupport : public QObject {
    Q_OBJECT
  public:
    SpellingSupport(std::filesystem::path programDir, std::filesystem::path wordList,
                    QObject* parent);
    ~SpellingSupport() override;

    // The worker, started now when it was not yet.
    SpellingWorker& Worker();
    // The dictionary when loaded, nullptr before or without one; starts nothing.
    const Speller* Dictionary() const { return worker_ ? worker_->Dictionary() : nullptr; }
    // Why the dictionary could not be loaded; empty while loading, loaded or not asked for.
    QString Failure() const;

  signals:
    void dictionaryReady();
    void dictionaryFailed();

  private:
    std::filesystem::path program_dir_;
    std::filesystem::path word_list_;
    std::unique_ptr<SpellingWorker> worker_;
    QTimer* waiting_ = nullptr;  // until the dictionary is loaded
};

}  // namespace korvat
