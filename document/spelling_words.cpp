/*
 * Cuts a shown text into runs of letters, keeps those holding a Cyrillic letter and decides which
 * are misspelt. MisspeltWords drives it: WordsToCheck blanks the tokens and finds the runs,
 * MakeWord builds the form to ask about, and IsMisspelt consults the judge. Positions count bytes
 * of the text as shown, so a word can be cut back out of it in its own spelling.
 */
#include "document/spelling_words.h"

#include <algorithm>

#include "document/translation_check.h"
#include "transcoding/lookalikes.h"

namespace korvat {
namespace {

bool IsCyrillicByte(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }
// Setting bit 0x20 folds letter case: 'A' (0x41) becomes 'a' (0x61). Bytes from 0x80 up stay above
// 'z'.
bool IsLatinByte(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// The text with its tokens blanked, positions kept.
std::string WithoutTokensInPlace(std::string_view shown) {
    std::string out(shown);
    for (const std::string_view token : TextTokens(shown)) {
        // The tokens must be views into `shown` itself for this difference to be an offset.
        const auto at = static_cast<std::size_t>(token.data() - shown.data());
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), token.size(), ' ');
    }
    return out;
}

// The run [start, end) as a word to ask about, or nothing when it holds no
// Cyrillic letter.
bool MakeWord(std::string_view run, bool fold, ShownWord& word) {
    bool cyrillic = false;
    word.Asked.assign(run);
    word.Mixed = false;
    for (char& ch : word.Asked) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsCyrillicByte(c)) {
            cyrillic = true;
            continue;
        }
        const auto lookalike = fold ? CyrillicLookalikeOfByte(c) : std::nullopt;
        // A folded letter does not set `cyrillic`, so a run made only of Latin look-alikes is
        // still left out.
        if (lookalike)
            ch = static_cast<char>(*lookalike);
        else
            word.Mixed = true;
    }
    return cyrillic;
}

}  // namespace

std::vector<ShownWord> WordsToCheck(std::string_view shown, bool foldLookalikes) {
    std::vector<ShownWord> words;
    if (shown.empty()) return words;
    // Tokens blanked only when there are any: most texts hold none.
    const std::string blanked =
        shown.find('~') == std::string_view::npos ? std::string() : WithoutTokensInPlace(shown);
    // `blanked` is empty only when it was not built: `shown` holds at least one byte here and
    // blanking keeps the length.
    const std::string_view text = blanked.empty() ? shown : std::string_view(blanked);
    const auto isLetter = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return IsCyrillicByte(c) || IsLatinByte(c);
    };
    std::size_t at = 0;
    while (at < text.size()) {
        if (!isLetter(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isLetter(text[end])) ++end;
        ShownWord word;
        word.Start = at;
        word.Length = end - at;
        if (MakeWord(text.substr(at, end - at), foldLookalikes, word))
            words.push_back(std::move(word));
        at = end;
    }
    return words;
}

bool IsMisspelt(const ShownWord& word, const WordJudge& judge) {
    return word.Mixed || !judge.Knows(word.Asked);
}

std::vector<std::string> MisspeltWords(std::string_view shown, bool foldLookalikes,
                                       const WordJudge& judge) {
    std::vector<std::string> misspelt;
    for (const ShownWord& word : WordsToCheck(shown, foldLookalikes)) {
        const std::string_view asShown = shown.substr(word.Start, word.Length);
        // Compared as shown, so the same word in another letter case gets its own entry; a word
        // already listed is not put to the judge again.
        if (std::find(misspelt.begin(), misspelt.end(), asShown) != misspelt.end()) continue;
        if (IsMisspelt(word, judge)) misspelt.emplace_back(asShown);
    }
    return misspelt;
}

}  // namespace korvat
