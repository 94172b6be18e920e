// The find options: each one alone, their combinations, and the default that
// keeps the byte-exact, case-sensitive comparison.

#include "document/text_matcher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "document/text_search.h"

namespace korvat {
namespace {

// Windows-1251 bytes of a few Russian words.
const std::string kNazhmite = "\xCD\xE0\xE6\xEC\xE8\xF2\xE5";       // "Нажмите"
// Only the first byte differs from the word above, 0xED for 0xCD, so a case-sensitive search must
// tell the two apart.
const std::string kNazhmiteLower = "\xED\xE0\xE6\xEC\xE8\xF2\xE5";  // "нажмите"
// "Нажмите" as a font map gives it back: Н a ж м и т e with Latin a and e.
const std::string kNazhmiteLatin =
    "\xCD"
    "a\xE6\xEC\xE8\xF2"
    "e";
const std::string kDom = "\xE4\xEE\xEC";       // "дом"
const std::string kDomUpper = "\xC4\xCE\xCC";  // "ДОМ"

// The four flags are given by position: ignore case, fold look-alikes, whole words, regular
// expression.
FindOptions With(bool ignoreCase, bool fold, bool whole, bool regex) {
    FindOptions options;
    options.IgnoreCase = ignoreCase;
    options.FoldLookalikes = fold;
    options.WholeWords = whole;
    options.RegularExpression = regex;
    return options;
}

// The expected span is an offset and a length in bytes of the text; an empty one means that
// nothing may be found.
struct Case {
    const char* what;
    FindOptions options;
    std::string needle;
    std::string text;
    std::optional<TextSpan> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class MatcherCases : public ::testing::TestWithParam<Case> {};

// Validity is asserted first, so a pattern that does not compile fails with its own error rather
// than passing as a case that expects no match.
TEST_P(MatcherCases, FindsWhatTheOptionsAllow) {
    const Case& c = GetParam();
    TextMatcher matcher(c.needle, c.options);
    ASSERT_TRUE(matcher.Valid()) << matcher.Error();
    EXPECT_EQ(matcher.Find(c.text), c.expected) << c.what;
}

const FindOptions kNone{};

// Some offsets worked out: in "concat cat" the first "cat" follows a letter, so the whole word
// starts at 7. After "дом" and "a " (3 + 2 bytes) the free-standing "дом" starts at 5. A tilde is
// no word byte, so "Go" between tokens counts as whole. "дом mir" gives 4 because each Cyrillic
// letter is one byte here; in UTF-8 it would be 7. The pattern x* could match nothing at 0 in
// "abxx", but empty matches are skipped and "xx" at 2 is the answer.
INSTANTIATE_TEST_SUITE_P(
    Options, MatcherCases,
    ::testing::Values(
        Case{"default is case-sensitive", kNone, "Stats", "stats and Stats", TextSpan{10, 5}},
        Case{"default misses other case", kNone, "Stats", "stats", std::nullopt},
        Case{"default keeps look-alikes apart", kNone, kNazhmite, kNazhmiteLatin, std::nullopt},
        Case{"ignore case, Latin", With(true, false, false, false), "stats", "Go to STATS",
             TextSpan{6, 5}},
        Case{"ignore case, Cyrillic", With(true, false, false, false), kDom, "x" + kDomUpper,
             TextSpan{1, 3}},
        Case{"ignore case keeps look-alikes apart", With(true, false, false, false), kNazhmite,
             kNazhmiteLatin, std::nullopt},
        Case{"fold: Cyrillic needle, Latin letters in the text", With(false, true, false, false),
             kNazhmite, "1 " + kNazhmiteLatin, TextSpan{2, 7}},
        Case{"fold: Latin needle finds Cyrillic letters", With(false, true, false, false), "Hoc",
             "\xCD\xEE\xF1", TextSpan{0, 3}},  // "Нос" in Cyrillic
        Case{"fold keeps case", With(false, true, false, false), kNazhmiteLower, kNazhmiteLatin,
             std::nullopt},
        Case{"fold and ignore case", With(true, true, false, false), kNazhmiteLower, kNazhmiteLatin,
             TextSpan{0, 7}},
        Case{"whole words refuses a part", With(false, false, true, false), "cat", "concat cat",
             TextSpan{7, 3}},
        Case{"whole words, Cyrillic neighbours", With(false, false, true, false), kDom,
             kDom + "a " + kDom, TextSpan{5, 3}},
        Case{"whole words at the ends", With(false, false, true, false), "Go", "Go",
             TextSpan{0, 2}},
        Case{"whole words beside a token", With(false, false, true, false), "Go", "~s~Go~s~",
             TextSpan{3, 2}},
        Case{"regex", With(false, false, false, true), "sa?fe", "the safe house", TextSpan{4, 4}},
        Case{"regex ignoring Cyrillic case", With(true, false, false, true), kDom + "+",
             kDomUpper + "!", TextSpan{0, 3}},
        Case{"regex with whole words", With(false, false, true, true), "ca.", "concat cab",
             TextSpan{7, 3}},
        Case{"regex folding look-alikes", With(false, true, false, true), kNazhmite + "$",
             "x " + kNazhmiteLatin, TextSpan{2, 7}},
        Case{"regex offsets count Windows-1251 bytes", With(false, false, false, true), "mir",
             kDom + " mir", TextSpan{4, 3}},
        Case{"regex empty matches are none", With(false, false, false, true), "x*", "abxx",
             TextSpan{2, 2}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so two
        // descriptions that differ just in punctuation would clash.
        std::string name;
        // The cast in the loop matters: isalnum is undefined for negative values, which a plain
        // char can hold.
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Holds the class to the older free function: "aaaa" gives "RR", "Text text" gives "Text R" and
// "abcabc" gives "aRaR". An empty text stays empty.
TEST(TextMatcher, WithNoOptionReplacesAsReplaceAllAlwaysDid) {
    const std::pair<std::string, std::string> cases[] = {
        {"aaaa", "aa"}, {"Text text", "text"}, {"", "x"}, {"abcabc", "bc"}};
    for (const auto& [text, find] : cases) {
        TextMatcher matcher(find, kNone);
        EXPECT_EQ(matcher.ReplaceAll(text, "R"), ReplaceAllOccurrences(text, find, "R")) << text;
    }
}

TEST(TextMatcher, ReplacementsAreMarkedAndRegexGroupsExpand) {
    TextMatcher plain("aa", kNone);
    std::vector<TextSpan> changed;
    EXPECT_EQ(plain.ReplaceAll("aaaa", "a", &changed), "aa");
    // Spans are measured in the new text: each "aa" became one byte, at 0 and at 1.
    EXPECT_EQ(changed, (std::vector<TextSpan>{{0, 1}, {1, 1}}));

    TextMatcher regex("(\\w+)@(\\w+)", With(false, false, false, true));
    // Emptied so that the check below sees the spans of this call alone.
    changed.clear();
    // With $1 as "ab" and $2 as "cd" the match becomes "cd.ab $ ab@cd", 13 bytes from offset 2; $$
    // stands for one dollar sign and $0 for the whole match.
    EXPECT_EQ(regex.ReplaceAll("x ab@cd y", "$2.$1 $$ $0", &changed), "x cd.ab $ ab@cd y");
    EXPECT_EQ(changed, (std::vector<TextSpan>{{2, 13}}));

    // Groups keep the text's own letters when look-alikes are folded.
    TextMatcher folded("(" + kNazhmite + ")", With(false, true, false, true));
    EXPECT_EQ(folded.ReplaceAll(kNazhmiteLatin, "[$1]"), "[" + kNazhmiteLatin + "]");
}

// A start offset skips matches that begin before it, yet the result still counts from the
// beginning of the text. Starting at the very end, 2 in "AB", is allowed and finds nothing. In the
// regex line the letters "b" stand at 3 and 7, so a start of 4 gives the second.
TEST(TextMatcher, FindAllGoesOnAfterEachMatchAndFindStartsWhereAsked) {
    TextMatcher matcher("ab", With(true, false, false, false));
    EXPECT_EQ(matcher.FindAll("AB ab aB"), (std::vector<TextSpan>{{0, 2}, {3, 2}, {6, 2}}));
    EXPECT_EQ(matcher.Find("AB ab aB", 1), (TextSpan{3, 2}));
    EXPECT_EQ(matcher.Find("AB", 2), std::nullopt);
    TextMatcher regex("b", With(false, false, false, true));
    EXPECT_EQ(regex.Find(kDom + "b" + kDom + "b", 4), (TextSpan{7, 1}));
}

// An empty needle matches nothing rather than everything. A pattern that does not compile is not
// tried as plain text either: "(ab" is not found in "(ab", and ReplaceAll hands the text back
// unchanged.
TEST(TextMatcher, AnEmptyNeedleOrABadPatternFindsNothingAndSaysWhy) {
    TextMatcher empty("", kNone);
    EXPECT_FALSE(empty.Valid());
    EXPECT_FALSE(empty.Contains("abc"));
    TextMatcher bad("(ab", With(false, false, false, true));
    EXPECT_FALSE(bad.Valid());
    EXPECT_FALSE(bad.Error().empty());
    EXPECT_FALSE(bad.Contains("(ab"));
    EXPECT_EQ(bad.ReplaceAll("(ab", "x"), "(ab");
}

// The first text needs both options at once, a capital first letter and Latin a and e; the second
// needs only the case ignored.
TEST(TextMatcher, TheFilterIgnoresCaseAndFoldsLookalikes) {
    TextMatcher matcher(kNazhmiteLower, FilterOptions());
    EXPECT_TRUE(matcher.Contains(kNazhmiteLatin));
    EXPECT_TRUE(matcher.Contains(kNazhmite));
}

// 0xA8 and 0xB8 are Ё and ё, which Windows-1251 keeps outside the 0xC0 to 0xFF run of the other
// Russian letters, so a plain range check would miss them. 0xA0 and 0xAB are the no-break space
// and an opening quotation mark.
TEST(IsWordByte, LettersOfBothAlphabetsDigitsAndUnderscore) {
    for (const char c : std::string("azAZ09_\xC0\xFF\xA8\xB8"))
        EXPECT_TRUE(IsWordByte(static_cast<unsigned char>(c))) << int(c);
    for (const char c : std::string(" ~.,-!\xA0\xAB"))
        EXPECT_FALSE(IsWordByte(static_cast<unsigned char>(c))) << int(c);
}

}  // namespace
}  // namespace korvat
