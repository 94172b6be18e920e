#pragma once
// The one background worker of the editor: the Russian dictionary is loaded
// and the Problems list's words are looked up on a thread of its own, so
// that the editor never waits for spelling (about 2.5 µs a word: a large
// file's million words would hold the window for seconds). The text box
// asks the loaded dictionary itself, for the few words it shows.
//
// One job at a time: a new one replaces the one running, whose answers are
// dropped. The worker is polled (Status, TakeAnswers); nothing calls back.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "spelling/speller.h"
#include "workspace/notice.h"

namespace korvat {

class SpellingWorker {
  public:
    // Starts the thread, which loads the dictionary first (DictionaryFolders
    // of the program folder) and teaches it the words of `wordList` (the
    // user's list; empty: none).
    SpellingWorker(std::filesystem::path programDir, std::filesystem::path wordList);
    ~SpellingWorker();
    SpellingWorker(const SpellingWorker&) = delete;
    SpellingWorker& operator=(const SpellingWorker&) = delete;

    // The dictionary once loaded; nullptr before, or when it failed (Failure).
    const Speller* Dictionary() const;
    // Why the dictionary could not be loaded, empty while loading or loaded.
    std::string Failure() const;
    // Waits until the dictionary is loaded or failed (for tests and the
    // companion's way of working; the window polls instead).
    void WaitUntilLoaded() const;

    // Looks the words up, replacing the job before; its number.
    std::uint64_t Start(std::vector<std::string> words);
    struct Status {
        std::uint64_t Job = 0;  // the newest job, 0: none yet
        std::size_t Done = 0;
        std::size_t Total = 0;
        bool Finished = false;
    };
    Status Progress() const;
    // The answers of a finished job (true: the word is known), once; nullopt
    // while it runs, when it was replaced, or when they were taken.
    std::optional<std::vector<bool>> TakeAnswers(std::uint64_t job);

    // The word is known from now on, and kept in the user's word list; an
    // error writing the list is a notice (the word is known for this run).
    Notices AddToDictionary(std::string_view word);

  private:
    void Run();
    void Load();

    const std::filesystem::path program_dir_;
    const std::filesystem::path word_list_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::unique_ptr<Speller> speller_;  // set once, by the thread
    std::atomic<const Speller*> ready_{nullptr};
    std::string failure_;
    bool loaded_ = false;  // loading ended, either way
    bool stopping_ = false;

    std::uint64_t job_ = 0;
    std::vector<std::string> words_;  // of job_, until the thread takes them
    std::size_t total_ = 0;
    std::optional<std::vector<bool>> answers_;
    bool finished_ = false;
    std::atomic<std::size_t> done_{0};
    std::atomic<std::uint64_t> wanted_{0};  // the job the thread should work on

    std::thread thread_;  // last: started once everything above is made
};

}  // namespace korvat
