/*
 * Finds and opens the Russian dictionary, adds the user's words to it, and remembers a judge's
 * answers so that repeated words are looked up once.
 */
#include "workspace/spelling_judge.h"

#include "base/errors.h"
#include "spelling/word_list.h"

namespace korvat {

// Both answers are kept, known and unknown, for the judge's whole life: a word taught to the
// speller after it was asked about here still gets the old answer.
bool RememberingJudge::Knows(std::string_view word) const {
    const auto found = known_.find(std::string(word));
    if (found != known_.end()) return found->second;
    const bool known = judge_.Knows(word);
    known_.emplace(word, known);
    return known;
}

std::vector<std::filesystem::path> DictionaryFolders(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> folders;
    // An empty programDir would otherwise give the relative path "dictionaries", looked up in the
    // working directory.
    if (!programDir.empty()) folders.push_back(programDir / "dictionaries");
#ifndef _WIN32
    folders.emplace_back("/usr/share/hunspell");
    folders.emplace_back("/usr/share/myspell/dicts");
#endif
    return folders;
}

std::filesystem::path UserWordList(const std::filesystem::path& dataDir) {
    // The empty path is passed on as it is, and OpenRussianSpeller then reads no list.
    return dataDir.empty() ? std::filesystem::path() : dataDir / kWordListName;
}

std::unique_ptr<Speller> OpenRussianSpeller(const std::filesystem::path& programDir,
                                            const std::filesystem::path& wordList) {
    const auto folder = FindDictionaryFolder(DictionaryFolders(programDir));
    if (!folder)
        throw GxtError("The Russian dictionary (" + std::string(kRussianDictionary) +
                       ".aff and .dic) was not found: install hunspell-ru, or put it in a "
                       "\"dictionaries\" folder beside the program.");
    std::unique_ptr<Speller> speller = Speller::Open(*folder);
    if (!wordList.empty()) {
        for (const std::string& word : ReadWordList(wordList)) speller->Add(word);
    }
    return speller;
}

}  // namespace korvat
