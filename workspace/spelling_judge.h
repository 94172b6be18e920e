#pragma once
// The spelling check's judge over the dictionary: the words Hunspell knows,
// with the user's own words added to it.

#include <string>
#include <unordered_map>

#include "document/spelling_words.h"
#include "spelling/speller.h"

namespace korvat {

class SpellerJudge : public WordJudge {
  public:
    explicit SpellerJudge(const Speller& speller) : speller_(speller) {}
    bool Knows(std::string_view word) const override { return speller_.Knows(word); }

  private:
    const Speller& speller_;
};

// A judge that asks another about each distinct word once: a file's words
// repeat, and Hunspell takes microseconds a word (the CheckSpelling row,
// within 1.5 times Hunspell alone over the same words).
class RememberingJudge : public WordJudge {
  public:
    explicit RememberingJudge(const WordJudge& judge) : judge_(judge) {}
    bool Knows(std::string_view word) const override;

  private:
    const WordJudge& judge_;
    mutable std::unordered_map<std::string, bool> known_;
};

// The folders the Russian dictionary is looked for in, in order: the
// "dictionaries" folder beside the program, then (but on Windows) the
// system's own.
std::vector<std::filesystem::path> DictionaryFolders(const std::filesystem::path& programDir);

// The user's word list in the user's data folder; empty when there is none.
std::filesystem::path UserWordList(const std::filesystem::path& dataDir);

// Opens the dictionary from the first of those folders that has it and
// teaches it the words of `wordList` (none when the path is empty); throws
// GxtError when no folder has it.
std::unique_ptr<Speller> OpenRussianSpeller(const std::filesystem::path& programDir,
                                            const std::filesystem::path& wordList);

}  // namespace korvat
