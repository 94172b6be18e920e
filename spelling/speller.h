#pragma once
// The Russian dictionary: Hunspell behind a small interface of Windows-1251
// words, so that nothing else includes Hunspell's headers. Hunspell itself
// is not safe to call from two threads at once; a Speller is, one call at a
// time, so that a background check and the text box may share it.
//
// Errors: Open throws GxtError when the dictionary's files are missing.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace korvat {

// The dictionary the spelling check uses: ru_RU.aff and ru_RU.dic.
inline constexpr std::string_view kRussianDictionary = "ru_RU";

// The first folder that holds NAME.aff and NAME.dic, nullopt when none does.
std::optional<std::filesystem::path> FindDictionaryFolder(
    const std::vector<std::filesystem::path>& folders, std::string_view name = kRussianDictionary);

class Speller {
  public:
    static std::unique_ptr<Speller> Open(const std::filesystem::path& folder,
                                         std::string_view name = kRussianDictionary);
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    bool Knows(std::string_view word) const;
    // The dictionary's suggestions, best first, at most `most`; words the
    // code page cannot hold are left out.
    std::vector<std::string> Suggest(std::string_view word, std::size_t most = 8) const;
    // The word is known from now on (for this run).
    void Add(std::string_view word);

    // The benchmark's yardstick: Hunspell alone, over words already in the
    // dictionary's encoding (InDictionaryEncoding); how many it knows.
    std::string InDictionaryEncoding(std::string_view word) const { return ToDictionary(word); }
    std::size_t CountKnownAlone(const std::vector<std::string>& encoded) const;

  private:
    Speller(std::unique_ptr<Hunspell> hunspell, bool utf8);
    std::string ToDictionary(std::string_view word) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_;  // the dictionary's encoding is UTF-8 (else Windows-1251)
    mutable std::mutex mutex_;
    mutable std::string asked_;  // the word Knows asks about, under the lock
};

}  // namespace korvat
