#include "document/translation_check.h"

#include <gtest/gtest.h>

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
        {"~r~~b~~r~", "", EntryCheck::Tokens, "missing ~b~ ~r~ ~r~"},       // sorted by bytes
        {"~r~x", "~g~x", EntryCheck::Tokens, "missing ~r~; extra ~g~"},
        {"~s~~1~", "~1~~s~", EntryCheck::Fine, ""},  // order does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckEntry(c.translation, c.original), c.check) << c.original << " / " << c.translation;
        EXPECT_EQ(TokenDetail(CompareTokens(c.original, c.translation)), c.detail)
            << c.original << " / " << c.translation;
    }
}

TEST(TranslationCheck, TokensRunFromATildeToTheNext) {
    const std::vector<std::string_view> expected{"~r~", "~~", "~n~"};
    EXPECT_EQ(TextTokens("~r~a~~b~n~c~"), expected);
    EXPECT_TRUE(TextTokens("no tokens").empty());
    EXPECT_TRUE(TextTokens("~").empty());
}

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
        MakeTable("MAIN", {{0x30, "Go ~r~now"}, {0x10, "Hello"}, {0x80000000, "Big"}, {0x20, "Gone"}}),
        MakeTable("ONLYORIG", {{0x1, "x"}}),
        MakeTable("AUD", {{0x5, "a"}}),
    });
    const GxtDocument translation = MakeDocument({
        MakeTable("AUD", {{0x5, "b~"}}),
        MakeTable("MAIN", {{0x80000000, "Bolshoi"}, {0x40, "new"}, {0x30, "Va now"}, {0x10, "Hello"}}),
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
    for (const Finding& f : self) EXPECT_EQ(f.Kind, FindingKind::Untranslated) << HexKeyName(*f.Hash);
}

TEST(TranslationCheck, RepeatedHashesPairWithTheOriginalsFirstEntry) {
    const GxtDocument original = MakeDocument({MakeTable("T", {{0x7, "Same"}, {0x7, "Other"}, {0x8, "x"}, {0x8, "y"}})});
    const GxtDocument translation = MakeDocument({MakeTable("T", {{0x7, "Other"}, {0x7, "Same"}})});
    EXPECT_EQ(Lines(CheckTranslation(original, translation)), "T 07 untranslated\nT 08 missing\n");
}

}  // namespace
}  // namespace korvat
