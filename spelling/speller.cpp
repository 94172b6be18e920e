/*
 * Puts Hunspell behind words in Windows-1251. Open checks that both dictionary files exist, loads
 * them and asks for the dictionary's encoding; the answer, kept in utf8_, decides whether words
 * are converted on the way in and suggestions on the way out. From then on the calls into Hunspell
 * take turns on one mutex, which also guards the buffer Knows reuses.
 */
#include "spelling/speller.h"

#include <hunspell.hxx>
#include <system_error>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"
#include "transcoding/utf8.h"

namespace korvat {
namespace {

std::filesystem::path DictionaryFile(const std::filesystem::path& folder, std::string_view name,
                                     const char* extension) {
    return folder / (std::string(name) + extension);
}

// The error_code overloads make a folder that cannot be examined count as one without the
// dictionary, so a search goes on to the next folder instead of throwing.
bool HasDictionary(const std::filesystem::path& folder, std::string_view name) {
    std::error_code error;
    return std::filesystem::is_regular_file(DictionaryFile(folder, name, ".aff"), error) &&
           std::filesystem::is_regular_file(DictionaryFile(folder, name, ".dic"), error);
}

// Hunspell opens files by a narrow name; on Windows it takes UTF-8 after
// the long path prefix, so that folders named in Cyrillic work.
std::string HunspellPath(const std::filesystem::path& file) {
    // After the prefix Windows takes the path as it is: "\\" only, no "/" (Qt's
    // folders come with "/").
    const std::u8string utf8 =
        std::filesystem::absolute(file).lexically_normal().make_preferred().u8string();
    std::string narrow(utf8.begin(), utf8.end());
#ifdef _WIN32
    // The prefix turns off Windows' own handling of relative parts, so the path has to be absolute
    // with "." and ".." already resolved, as done above.
    return R"(\\?\)" + narrow;
#else
    return narrow;
#endif
}

}  // namespace

std::optional<std::filesystem::path> FindDictionaryFolder(
    const std::vector<std::filesystem::path>& folders, std::string_view name) {
    for (const auto& folder : folders) {
        // An empty folder would turn into a bare file name, looked up in the current directory.
        if (!folder.empty() && HasDictionary(folder, name)) return folder;
    }
    return std::nullopt;
}

Speller::Speller(std::unique_ptr<Hunspell> hunspell, bool utf8)
    : hunspell_(std::move(hunspell)), utf8_(utf8) {}

Speller::~Speller() = default;

std::unique_ptr<Speller> Speller::Open(const std::filesystem::path& folder, std::string_view name) {
    if (!HasDictionary(folder, name))
        throw GxtError("The dictionary " + std::string(name) + ".aff and .dic is not in " +
                       files::MessagePath(folder) + ".");
    auto hunspell =
        std::make_unique<Hunspell>(HunspellPath(DictionaryFile(folder, name, ".aff")).c_str(),
                                   HunspellPath(DictionaryFile(folder, name, ".dic")).c_str());
    // With any other encoding name the words go to Hunspell byte for byte.
    const bool utf8 = hunspell->get_dict_encoding() == "UTF-8";
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<Speller>(new Speller(std::move(hunspell), utf8));
}

std::string Speller::ToDictionary(std::string_view word) const {
    return utf8_ ? Cp1251ToUtf8(word) : std::string(word);
}

bool Speller::Knows(std::string_view word) const {
    const std::lock_guard lock(mutex_);
    if (!utf8_) {
        asked_.assign(word);
    } else {
        // Into the one buffer: most words are longer than a short string holds.
        asked_.clear();
        // A Cyrillic letter is one byte in Windows-1251 and two in UTF-8, so a word of 10 letters
        // fills 20 bytes here.
        for (const char c : word)
            AppendUtf8(asked_, Cp1251ToUnicode(static_cast<unsigned char>(c)));
    }
    return hunspell_->spell(asked_);
}

std::vector<std::string> Speller::Suggest(std::string_view word, std::size_t most) const {
    std::vector<std::string> found;
    {
        // The lock ends with this block: the conversion below works on local strings, and other
        // threads need not wait for it.
        const std::lock_guard lock(mutex_);
        found = hunspell_->suggest(ToDictionary(word));
    }
    std::vector<std::string> suggestions;
    for (const std::string& suggestion : found) {
        // Counts the suggestions kept, not those looked at: one the code page cannot hold does not
        // use up a place.
        if (suggestions.size() == most) break;
        if (!utf8_) {
            suggestions.push_back(suggestion);
            continue;
        }
        Cp1251FromUtf8 bytes = Utf8ToCp1251Exact(suggestion);
        if (!bytes.Failure) suggestions.push_back(std::move(bytes.Bytes));
    }
    return suggestions;
}

std::size_t Speller::CountKnownAlone(const std::vector<std::string>& encoded) const {
    // Held over the whole list, so another thread's Knows waits until the last word is done.
    const std::lock_guard lock(mutex_);
    std::size_t known = 0;
    for (const std::string& word : encoded) known += hunspell_->spell(word) ? 1 : 0;
    return known;
}

void Speller::Add(std::string_view word) {
    const std::string added = ToDictionary(word);
    const std::lock_guard lock(mutex_);
    hunspell_->add(added);
}

}  // namespace korvat
