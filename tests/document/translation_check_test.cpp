#include "document/translation_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/tables_by_name.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;

TEST(TranslationCheck, EntriesAreJudgedByTheirStoredBytes) {
    struct Case {
        std::string original;
        std::string translation;
        EntryCheck check;
        std::string detail;  // TokenDetail of the two texts
    };
    const Case cases[] = {
        {"Hello", "Hello", EntryCheck::Untranslated, ""},
        {"Hello", "\xCF\xF0\xE8\xE2\xE5\xF2", EntryCheck::Fine, ""},
        {"", "", EntryCheck::Fine, ""},                    // empty texts
        {"123 - 456", "123 - 456", EntryCheck::Fine, ""},  // no letter to translate
        {"~1~", "~1~", EntryCheck::Fine, ""},
        {"Hi~", "Hi~", EntryCheck::Untranslated, ""},  // before unbalanced
        {"~r~Go~s~", "~r~Va~s~", EntryCheck::Fine, ""},
        {"~r~Go~s~", "Va~s~", EntryCheck::Tokens, "missing ~r~"},  // tokens at the ends
        {"~r~Go~s~", "~r~Va", EntryCheck::Tokens, "missing ~s~"},
        {"a~~b", "ab", EntryCheck::Tokens, "missing ~~"},
        {"ab", "a~~b", EntryCheck::Tokens, "extra ~~"},
        {"a~b", "ab~", EntryCheck::Unbalanced, ""},  // a lone "~" starts no token
        {"~r~x", "~g~x~", EntryCheck::Unbalanced, "missing ~r~; extra ~g~"},
        {"~r~a~r~b~s~", "~r~a~s~b", EntryCheck::Tokens, "missing ~r~"},  // repeated tokens
        {"~r~~b~~r~", "", EntryCheck::Tokens, "missing ~b~ ~r~ ~r~"},    // sorted by bytes
        {"~r~x", "~g~x", EntryCheck::Tokens, "missing ~r~; extra ~g~"},
        {"~s~~1~", "~1~~s~", EntryCheck::Fine, ""},  // order does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckEntry(c.translation, c.original), c.check)
            << c.original << " / " << c.translation;
        EXPECT_EQ(TokenDetail(CompareTokens(c.original, c.translation)), c.detail)
            << c.original << " / " << c.translation;
    }
}

// A letter, or a byte beside the letters, at every place of texts of every
// length up to three words: the word-at-a-time scans must see each byte.
TEST(TranslationCheck, ALatinLetterCountsWhereverItStands) {
    const auto reference = [](std::string_view text) {
        return std::any_of(text.begin(), text.end(),
                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    };
    const char probes[] = {'A', 'Z', 'a',    'z',    'q',    '@',    '[',   '`',
                           '{', '~', '\xC1', '\xDA', '\xE1', '\xFA', '\x01'};
    for (std::size_t length = 1; length <= 24; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char probe : probes) {
                std::string text(length, '\xC0');
                text[at] = probe;
                EXPECT_EQ(IsUntranslated(text, text), reference(text))
                    << length << "/" << at << "/" << int(probe);
                EXPECT_EQ(CheckEntry(text, text) == EntryCheck::Untranslated, reference(text));
            }
        }
    }
}

// An original's text given as the bytes where the file stores it compares
// as the text itself would.
TEST(TranslationCheck, AStoredTextComparesAsItsText) {
    struct Case {
        std::string stored;  // the bytes from the text's offset to the data's end
        std::string translation;
    };
    const std::string longText = "\xC0\xC1\xC2 ~r~ \xC3\xC4\xC5\xC6 Korvat \xC7";
    const std::string cyrillic(19, '\xC0');
    const Case cases[] = {
        {std::string("Hello\0next", 11), "Hello"},
        {std::string("Hello\0", 6), "Hell"},   // a shorter translation
        {std::string("Hell\0o", 7), "Hello"},  // the stored text ends first
        {"Hello", "Hello"},                    // no terminator: up to the end
        {"Hell", "Hello"},                     // longer than the data
        {std::string("\0abc", 4), ""},         // empty texts
        {"abc", ""},
        {"", ""},  // the offset lies past the data
        {"", "a"},
        {std::string("a\0c\0", 4), std::string("a\0c", 3)},  // a zero in the translation
        {longText + std::string(1, '\0'), longText},
        {longText + std::string(1, '\0'), longText.substr(0, longText.size() - 1) + "x"},
        {longText, longText + "x"},
        {cyrillic + std::string(1, '\0'), cyrillic},  // unchanged without a letter
        {std::string(8, 'a') + std::string(1, '\0'), std::string(8, 'a')},
        {std::string(16, '1') + "a" + std::string(1, '\0'), std::string(16, '1') + "a"},
    };
    for (const Case& c : cases) {
        const std::string_view stored = c.stored;
        const std::string_view text = stored.substr(0, stored.find('\0'));
        const Likeness expected = c.translation != text                 ? Likeness::Differs
                                  : IsUntranslated(c.translation, text) ? Likeness::Untranslated
                                                                        : Likeness::Unchanged;
        EXPECT_EQ(CompareWithStored(c.translation, StoredText{c.stored.data(), c.stored.size()}),
                  expected)
            << c.stored << " / " << c.translation;
    }
}

// A closing tilde is used up by its token and does not open the next one. In the first text ~r~,
// ~~ and ~n~ are taken in turn, and the last tilde finds no partner and gives no token.
TEST(TranslationCheck, TokensRunFromATildeToTheNext) {
    const std::vector<std::string_view> expected{"~r~", "~~", "~n~"};
    EXPECT_EQ(TextTokens("~r~a~~b~n~c~"), expected);
    EXPECT_TRUE(TextTokens("no tokens").empty());
    EXPECT_TRUE(TextTokens("~").empty());
}

// Findings about a whole table carry no hash and show "-" in its place.
std::string Lines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) {
        out += f.Table + ' ' + (f.Hash ? HexKeyName(*f.Hash) : "-") + ' ' + FindingKindName(f.Kind);
        if (!f.Detail.empty()) out += ' ' + f.Detail;
        out += '\n';
    }
    return out;
}

TEST(TranslationCheck, FindingsFollowTheTranslationsTablesThenTheOriginalsEntriesByHash) {
    const GxtDocument original = MakeDocument({
        MakeTable("MAIN",
                  {{0x30, "Go ~r~now"}, {0x10, "Hello"}, {0x80000000, "Big"}, {0x20, "Gone"}}),
        MakeTable("ONLYORIG", {{0x1, "x"}}),
        MakeTable("AUD", {{0x5, "a"}}),
    });
    const GxtDocument translation = MakeDocument({
        MakeTable("AUD", {{0x5, "b~"}}),
        MakeTable("MAIN",
                  {{0x80000000, "Bolshoi"}, {0x40, "new"}, {0x30, "Va now"}, {0x10, "Hello"}}),
        MakeTable("NEW", {{0x9, "n"}}),
    });
    EXPECT_EQ(Lines(CheckTranslation(original, translation)),
              "AUD 05 unbalanced\n"
              "MAIN 10 untranslated\n"
              "MAIN 20 missing\n"
              "MAIN 30 tokens missing ~r~\n"
              "MAIN 40 extra\n"
              "NEW - extra-table\n"
              "ONLYORIG - missing-table\n");
    const auto self = CheckTranslation(original, original);  // nothing translated yet
    EXPECT_EQ(self.size(), 6u);
    for (const Finding& f : self)
        EXPECT_EQ(f.Kind, FindingKind::Untranslated) << HexKeyName(*f.Hash);
}

// A hash the original holds twice and the translation lacks is one missing
// entry, whether hashes of the translation follow it or not.
TEST(TranslationCheck, RepeatedHashesPairWithTheOriginalsFirstEntry) {
    const GxtDocument original = MakeDocument({MakeTable(
        "T", {{0x3, "a"}, {0x7, "Same"}, {0x3, "b"}, {0x7, "Other"}, {0x8, "x"}, {0x8, "y"}})});
    const GxtDocument translation = MakeDocument({MakeTable("T", {{0x7, "Other"}, {0x7, "Same"}})});
    EXPECT_EQ(Lines(CheckTranslation(original, translation)),
              "T 03 missing\nT 07 untranslated\nT 08 missing\n");
}

// Tables pair with the first of their name on the other side (names up to
// their first zero byte), however many tables there are.
TEST(TranslationCheck, TablesPairWithTheFirstOfTheirNameOnTheOtherSide) {
    const GxtDocument original = MakeDocument({
        MakeTable("A", {{0x1, "x"}}),
        MakeTable(std::string("B\0C", 3), {{0x1, "y"}}),
        MakeTable("A", {{0x2, "later A"}}),
    });
    const GxtDocument translation = MakeDocument({
        MakeTable("B", {{0x1, "y"}}),
        MakeTable("A", {{0x1, "t"}}),
        MakeTable("A", {{0x2, "t"}}),
    });
    EXPECT_EQ(Lines(CheckTranslation(original, translation)),
              "B 01 untranslated\nA 01 missing\nA 02 extra\n");

    const TablesByName index(original);
    EXPECT_EQ(index.Find("A"), 0);
    EXPECT_EQ(index.Find("B"), 1);
    EXPECT_EQ(index.Find("C"), std::nullopt);
    EXPECT_EQ(index.Find(""), std::nullopt);
}

// Entries sharing one long text of tokens: each is reported with its own
// detail, in hash order, and the report gets them one at a time.
TEST(TranslationCheck, FindingsAreReportedOneAtATime) {
    std::string tokens;
    for (int i = 0; i < 200; ++i) tokens += "~" + std::to_string(i % 7) + "~ ";
    std::vector<testing::EntrySpec> theirs, mine;
    for (std::uint32_t hash = 1; hash <= 50; ++hash) {
        theirs.push_back({hash, tokens + "~r~"});
        mine.push_back({hash, tokens + "~g~"});
    }
    const GxtDocument original = MakeDocument({MakeTable("T", theirs)});
    const GxtDocument translation = MakeDocument({MakeTable("T", mine)});
    std::vector<std::string> seen;
    CheckTranslation(original, translation, [&](const Finding& finding) {
        seen.push_back(HexKeyName(*finding.Hash) + " " + FindingKindName(finding.Kind) + " " +
                       finding.Detail);
    });
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen.front(), "01 tokens missing ~r~; extra ~g~");
    EXPECT_EQ(seen.back(), "32 tokens missing ~r~; extra ~g~");
}

}  // namespace
}  // namespace korvat
