#pragma once
// The words of a shown text that a spelling check asks about. A word is a
// run of letters (Windows-1251 Cyrillic, Ё and ё, and Latin) holding at
// least one Cyrillic letter; tokens are left out, and runs of Latin letters
// alone (names, game terms) are not asked about. With look-alikes folded
// (decoding on: font maps store those Cyrillic letters through their Latin
// codes), a Latin letter of the look-alike table reads as its Cyrillic
// letter; any other Latin letter inside a Cyrillic word makes it misspelt
// without asking, as in «синхронизаtор».

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

// What knows words: the dictionary and the user's words. Words are
// Windows-1251 bytes.
class WordJudge {
  public:
    virtual ~WordJudge() = default;
    virtual bool Knows(std::string_view word) const = 0;
};

struct ShownWord {
    std::size_t Start = 0;   // in the shown text
    std::size_t Length = 0;  // bytes, as shown
    std::string Asked;       // the word with its look-alikes folded
    bool Mixed = false;      // holds a Latin letter that is not a look-alike
};

std::vector<ShownWord> WordsToCheck(std::string_view shown, bool foldLookalikes);

// Whether the judge would flag the word.
bool IsMisspelt(const ShownWord& word, const WordJudge& judge);

// The misspelt words of a shown text as shown, each once, in the order they
// first stand.
std::vector<std::string> MisspeltWords(std::string_view shown, bool foldLookalikes,
                                       const WordJudge& judge);

}  // namespace korvat
