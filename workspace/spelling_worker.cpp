/*
 * Passes word lists from the caller's thread to the worker thread under mutex_, with changed_ as
 * the wake-up in both directions. Start stores the words under a new job number; Run takes them,
 * looks them up without the lock and stores the answers if that number is still the newest, and
 * TakeAnswers hands them out. The atomic wanted_ lets the running loop notice a newer job between
 * two words without locking.
 */
#include "workspace/spelling_worker.h"

#include <new>

#include "base/errors.h"
#include "spelling/word_list.h"
#include "workspace/attempt.h"
#include "workspace/spelling_judge.h"

namespace korvat {

SpellingWorker::SpellingWorker(std::filesystem::path programDir, std::filesystem::path wordList)
    : program_dir_(std::move(programDir)),
      word_list_(std::move(wordList)),
      thread_([this] { Run(); }) {}

SpellingWorker::~SpellingWorker() {
    {
        // stopping_ has to be set before wanted_ changes: a lookup loop that breaks off on wanted_
        // goes back to the wait in Run and must find it true there to return. Job numbers start at
        // 1, so 0 matches no running job.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_ = 0;
    changed_.notify_all();
    thread_.join();
}

const Speller* SpellingWorker::Dictionary() const { return ready_.load(); }

std::string SpellingWorker::Failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void SpellingWorker::WaitUntilLoaded() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return loaded_; });
}

void SpellingWorker::Load() {
    std::unique_ptr<Speller> speller;
    std::string failure;
    try {
        speller = OpenRussianSpeller(program_dir_, word_list_);
    } catch (const GxtError& error) {
        failure = error.what();
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemoryMessage;
    }
    const std::lock_guard lock(mutex_);
    speller_ = std::move(speller);
    failure_ = std::move(failure);
    // Published after speller_ is in place, so whoever reads a non-null ready_ without the lock
    // finds the finished dictionary.
    ready_ = speller_.get();
    loaded_ = true;
    changed_.notify_all();
}

void SpellingWorker::Run() {
    Load();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (job_ != 0 && !finished_); });
        if (stopping_) return;
        const std::uint64_t job = job_;
        const std::vector<std::string> words = std::move(words_);
        lock.unlock();
        // Words count as known unless the dictionary says otherwise, so a failed load marks none
        // as misspelled.
        std::vector<bool> answers(words.size(), true);
        bool replaced = false;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (wanted_.load() != job) {
                replaced = true;
                break;
            }
            if (speller_) answers[i] = speller_->Knows(words[i]);
            done_ = i + 1;
        }
        lock.lock();
        // Start may have come after the last check of wanted_. If job 2 arrives once job 1 has
        // looked up its last word, job_ is 2 here, job 1's answers are dropped and the wait lets
        // job 2 through at once.
        if (replaced || job_ != job) continue;
        answers_ = std::move(answers);
        finished_ = true;
    }
}

std::uint64_t SpellingWorker::Start(std::vector<std::string> words) {
    const std::lock_guard lock(mutex_);
    ++job_;
    total_ = words.size();
    words_ = std::move(words);
    answers_.reset();
    finished_ = false;
    done_ = 0;
    wanted_ = job_;
    changed_.notify_all();
    return job_;
}

SpellingWorker::Status SpellingWorker::Progress() const {
    const std::lock_guard lock(mutex_);
    Status status;
    status.Job = job_;
    status.Finished = finished_;
    status.Total = total_;
    status.Done = finished_ ? status.Total : done_.load();
    return status;
}

std::optional<std::vector<bool>> SpellingWorker::TakeAnswers(std::uint64_t job) {
    const std::lock_guard lock(mutex_);
    if (job != job_ || !finished_ || !answers_) return std::nullopt;
    std::optional<std::vector<bool>> answers = std::move(answers_);
    // A moved-from optional still holds a value; without the reset a second call would return an
    // emptied vector instead of nullopt.
    answers_.reset();
    return answers;
}

Notices SpellingWorker::AddToDictionary(std::string_view word) {
    Notices shown;
    if (ready_.load() != nullptr) speller_->Add(word);  // set before ready_, never again
    if (!word_list_.empty()) Attempt(shown, [&] { AddToWordList(word_list_, word); });
    return shown;
}

}  // namespace korvat
