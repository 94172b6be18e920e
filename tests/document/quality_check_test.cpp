// The checks beyond the tokens: blanks, ending punctuation, length rules,
// the words a spelling check asks about, and the order one entry's findings
// come in.
#include "document/quality_check.h"

#include <gtest/gtest.h>

#include <set>

namespace korvat {
namespace {

TEST(SpacesCheck, ABlankTheOriginalLacksIsNamedAtEachEndAndInside) {
    struct Case {
        std::string original, translation, detail;
    };
    const Case cases[] = {
        {"Go", " Va", "leading"},
        {"Go", "\tVa", "leading"},  // any byte up to 0x20 is a blank
        {"Go", "Va ", "trailing"},
        {"Go", "Va\r\n", "trailing"},
        {"Go on", "Va  va", "double"},
        {"Go", "  Va  va  ", "leading trailing double"},
        {" Go ", " Va ", ""},           // the original has them too
        {"Go  on", "Va  va", ""},       // and its double space
        {"Go", "Va\t\tva", ""},         // two tabs are no double space
        {"Go", "", ""},                 // nothing to look at
        {"", " ", "leading trailing"},  // a lone blank is at both ends
        {" ~s~Go", "~s~ Va", ""},       // stored bytes: the token is no blank
        {"Go~s~", "Va ~s~", ""},
        {"Go", "~s~ Va", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpacesDetail(c.original, c.translation), c.detail)
            << "'" << c.original << "' / '" << c.translation << "'";
}

TEST(EndingCheck, TheLastMarkIsComparedWithoutTokensAndTrailingBlanks) {
    struct Case {
        std::string original, translation, detail;
    };
    const Case cases[] = {
        {"Go.", "Va.", ""},
        {"Go.", "Va!", "original ., translation !"},
        {"Go?", "Va", "original ?, translation none"},
        {"Go", "Va:", "original none, translation :"},
        {"Go.~s~", "Va.", ""},                                   // tokens after the mark
        {"~r~Go.", "~r~Va~s~", "original ., translation none"},  // tokens before it
        {"Go. ~n~", "Va.", ""},                                  // a token then a trailing blank
        {"Go.  ", "Va.", ""},                                    // trailing blanks
        {"Go.~", "Va.", "original none, translation ."},         // unpaired: the "~" stays
        {"Go", "", ""},                                          // an empty text has no ending
        {"~s~", "Va.", ""},                                      // nor a text of tokens alone
        {"Go...", "Va.", ""},
        {"Go,", "Va;", ""},  // none and none
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndingDetail(c.original, c.translation), c.detail)
            << "'" << c.original << "' / '" << c.translation << "'";
}

TEST(ShellPattern, MatchesTheWholeSubjectWithStarsAcrossSlashes) {
    struct Case {
        std::string pattern, subject;
        bool matches;
    };
    const Case cases[] = {
        {"MAIN/0A", "MAIN/0A", true},
        {"MAIN/0A", "MAIN/0AB", false},
        {"*", "MAIN/0A", true},
        {"M*", "MAIN/0A", true},
        {"*/0A", "MAIN/0A", true},
        {"M*A", "MAIN/0A", true},
        {"MA*N/*", "MAIN/1F", true},
        {"main/*", "MAIN/1F", false},  // case counts
        {"M?IN/??", "MAIN/1F", true},
        {"M?IN/?", "MAIN/1F", false},
        {"*/[0-9]*", "MAIN/1F", true},
        {"*/[!0-9]*", "MAIN/1F", false},
        {"*/[A-F]?", "MAIN/1F", false},
        {"[", "[", true},  // an unclosed set is itself
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"*A*A*A*", "AAB", false},
        {"", "", true},
        {"*", "", true},
        {"", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellPatternMatches(c.pattern, c.subject), c.matches)
            << c.pattern << " over " << c.subject;
}

TEST(LengthCheck, TheFirstMatchingRuleCountsCharactersWithoutTokensAndLinesByN) {
    const std::vector<LengthRule> rules{
        {"MAIN/0A", 3, std::nullopt},
        {"MAIN/*", 10, 2},
        {"*", 100, std::nullopt},
    };
    EXPECT_EQ(RuleFor(rules, "MAIN", 0x0A), &rules[0]);  // the first of those that match
    EXPECT_EQ(RuleFor(rules, "MAIN", 0x1F00), &rules[1]);
    EXPECT_EQ(RuleFor(rules, "AUD", 0x0A), &rules[2]);
    EXPECT_EQ(RuleFor(std::span(rules).first(2), "AUD", 0x0A), nullptr);  // none matches

    struct Case {
        std::string translation;
        std::string detail;  // against rules[1]
    };
    const Case cases[] = {
        {"0123456789", ""},
        {"0123456789A", "11 > 10 characters"},
        {"~r~0123456789~s~", ""},  // tokens are no characters
        {"01~n~23~n~45", "3 > 2 lines"},
        {"01~n~23", ""},
        {"~n~~n~~n~0123456789A", "11 > 10 characters; 4 > 2 lines"},
        {"01~N~23~n~45", ""},                   // only ~n~ starts a line
        {"0123456789~", "11 > 10 characters"},  // a lone "~" is a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthDetail(c.translation, rules[1]), c.detail) << c.translation;
    EXPECT_EQ(LengthDetail("~n~~n~0123456789A", rules[0]), "11 > 3 characters");  // no line limit
}

// Knows the words it was given.
class ListJudge : public WordJudge {
  public:
    explicit ListJudge(std::set<std::string> words) : words_(std::move(words)) {}
    bool Knows(std::string_view word) const override { return words_.count(std::string(word)); }

  private:
    std::set<std::string> words_;
};

// Windows-1251: привет, мир, синхронизатор.
const std::string kHello = "\xEF\xF0\xE8\xE2\xE5\xF2";
const std::string kWorld = "\xEC\xE8\xF0";
const std::string kSync = "\xF1\xE8\xED\xF5\xF0\xEE\xED\xE8\xE7\xE0\xF2\xEE\xF0";

TEST(SpellingWords, TokensLatinWordsAndLookalikesAreHandledAsTheTextIsShown) {
    const ListJudge judge({kHello, kWorld, kSync});
    struct Case {
        std::string shown;
        bool fold;
        std::vector<std::string> misspelt;
    };
    // With the Latin "a", "o", "p" of the look-alike table in place of the
    // Cyrillic letters: синхрoнизатoр, мирp.
    std::string syncLookalike = kSync;
    syncLookalike[5] = 'o';
    syncLookalike[9] = 'a';
    std::string syncWithT = kSync;
    syncWithT[10] = 't';  // синхронизаtор
    const Case cases[] = {
        {kHello + ", " + kWorld + "!", true, {}},
        {"~g~" + kHello + "~s~" + kWorld, true, {}},  // tokens part the words
        {"~g~" + kHello + "~x~", true, {}},           // a token's letters are no word
        {"GTA San Andreas " + kHello, true, {}},      // Latin words are not asked about
        {kHello + "\xE0 " + kWorld + "\xE0 " + kHello + "\xE0",
         true,
         {kHello + "\xE0", kWorld + "\xE0"}},  // each once, in order
        {syncLookalike, true, {}},
        {syncLookalike, false, {syncLookalike}},  // without decoding a Latin letter is foreign
        {syncWithT, true, {syncWithT}},           // "t" has no Cyrillic twin
        {kHello + "123" + kWorld, true, {}},
        {"", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MisspeltWords(c.shown, c.fold, judge), c.misspelt) << c.shown;

    const std::vector<ShownWord> words = WordsToCheck("~g~" + syncLookalike + " x " + kWorld, true);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Start, 3u);
    EXPECT_EQ(words[0].Length, kSync.size());
    EXPECT_EQ(words[0].Asked, kSync);
    EXPECT_FALSE(words[0].Mixed);
    EXPECT_EQ(words[1].Start, 3 + kSync.size() + 3);
}

TEST(PairedEntryCheck, FindingsComeInTheTableOrderAndDisabledKindsAreLeftOut) {
    const std::vector<LengthRule> rules{{"*", 4, std::nullopt}};
    const ListJudge judge({kWorld});
    CheckInputs inputs;
    inputs.Rules = rules;
    inputs.Spelling = &judge;
    std::vector<EntryFinding> found;
    CheckPairedEntry("MAIN", 0x0A, "~r~Hello.", "~g~ " + kHello + "  " + kWorld, inputs, found);
    const std::vector<EntryFinding> expected{
        {FindingKind::Tokens, "missing ~r~; extra ~g~"},
        {FindingKind::Spaces, "double"},
        {FindingKind::Ending, "original ., translation none"},
        {FindingKind::Length, "12 > 4 characters"},
        {FindingKind::Spelling, kHello},
    };
    EXPECT_EQ(found, expected);

    inputs.Enabled.Set(FindingKind::Tokens, false);
    inputs.Enabled.Set(FindingKind::Length, false);
    found.clear();
    CheckPairedEntry("MAIN", 0x0A, "~r~Hello.", "~g~ " + kHello + "  " + kWorld, inputs, found);
    EXPECT_EQ(found, (std::vector<EntryFinding>{expected[1], expected[2], expected[4]}));

    // An untranslated entry has that finding alone.
    found.clear();
    CheckPairedEntry("MAIN", 0x0A, " Hello  ", " Hello  ", inputs, found);
    EXPECT_EQ(found, (std::vector<EntryFinding>{{FindingKind::Untranslated, ""}}));
}

TEST(CheckKinds, EveryKindHasOneNameAndOneKey) {
    std::set<std::string_view> names, keys;
    for (const CheckKindInfo& info : CheckKinds()) {
        EXPECT_EQ(&CheckKindOf(info.Kind), &info);
        EXPECT_EQ(CheckKindNamed(info.Name), &info);
        EXPECT_STREQ(FindingKindName(info.Kind), std::string(info.Name).c_str());
        names.insert(info.Name);
        keys.insert(info.SettingKey);
    }
    EXPECT_EQ(names.size(), CheckKinds().size());
    EXPECT_EQ(keys.size(), CheckKinds().size());
    EXPECT_EQ(CheckKindNamed("nonsense"), nullptr);
}

}  // namespace
}  // namespace korvat
