/*
 * Searches and replaces text in small documents and checks which entries are hit, in what order,
 * and what is stored afterwards. Needles are given as the user sees the text, while entries may be
 * stored in other codes, so the search has to decode as the display does and a replacement has to
 * encode the text again. Finding goes forward from a chosen table and key, and the caller passes
 * each hit's position back in to continue. Replacing covers the tables from the chosen one to the
 * last in one run. The smaller tests cover looking up keys by name and hash and renaming a key.
 */
#include "document/text_search.h"

#include <gtest/gtest.h>

#include "document/CRC32u.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/fixed_transcoding.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;

// Cyrillic words in Windows-1251 bytes.
const std::string kPrivet = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"
const std::string kMir = "\xEC\xE8\xF0";                 // "мир"

TEST(SearchedTextTest, AgreesWithTheDisplayRuleForEveryByteAndSetting) {
    FontMapTable map;
    auto slots = map.Slots();
    // Changes a slot of the default map, so that a search ignoring the map it was given would not
    // go unnoticed.
    slots[40] = 0xC0;  // one slot shows a Cyrillic letter
    map.SetSlots(slots);
    std::string all;
    // An int counter, since an unsigned char would wrap before reaching 256 and never end the
    // loop; zero is left out.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (bool decoding : {false, true})
        for (bool gtasa : {false, true}) {
            const TextSettings settings{decoding, gtasa, &map};
            SearchedText searched(settings);
            EXPECT_EQ(searched(all), DecodeForDisplay(all, settings))
                << "decoding " << decoding << " gtasa " << gtasa;
            // The same object is used again on a shorter text, so anything left over from the 255
            // bytes before would show.
            EXPECT_EQ(searched("ab"), DecodeForDisplay("ab", settings));
        }
}

// Blanks and control characters go from both ends, but not from the middle. Upper-casing depends
// on the gtasa flag. The literal with \x1f is split because the "a" after it would otherwise be
// read as part of the hex escape.
TEST(FindNameKeyTest, CasesAndTrimming) {
    struct Case {
        const char* typed;
        bool gtasa;
        std::string expected;
    } cases[] = {
        {"  abc \t", true, "ABC"},
        {"abc", false, "abc"},  // GTA IV keeps the case (the name rule then refuses it)
        {"   ", true, ""},
        {"\x01\x1f"
         "a_b@\x20",
         true, "A_B@"},
        {"\xE0\xE1\xE2", true, "\xC0\xC1\xC2"},  // Cyrillic upper-cased by the code page
        {"a b", true, "A B"},                    // inner blanks stay
    };
    for (const auto& c : cases) EXPECT_EQ(FindNameKey(c.typed, c.gtasa), c.expected) << c.typed;
}

// The expected pairs are positions, table then key, not hashes. Hash 7 is the second key of A and
// the first of B, and A wins; hash 9 is found in B before either of its two entries in C. A
// missing hash or a document without tables gives no result.
TEST(FindKeyByHashTest, FirstTableThenFirstKeyWins) {
    auto doc =
        MakeDocument({MakeTable("A", {{1, "x"}, {7, "y"}}), MakeTable("B", {{7, "z"}, {9, "w"}}),
                      MakeTable("C", {{9, "v"}, {9, "u"}})});
    EXPECT_EQ(FindKeyByHash(doc, 7), (EntryRef{0, 1}));
    EXPECT_EQ(FindKeyByHash(doc, 9), (EntryRef{1, 1}));
    EXPECT_FALSE(FindKeyByHash(doc, 2).has_value());
    EXPECT_FALSE(FindKeyByHash(GxtDocument{}, 2).has_value());
}

TEST(LearnKeyNameTest, RenamesAndSortsTheDisplayOrderByName) {
    auto table = MakeTable("T", {{0x30, "a"}, {0x10, "b"}, {0x20, "c"}});
    table.SetName(0, "M");
    table.SetName(1, "Z");
    table.SetName(2, "B");
    LearnKeyName(table, 1, "A");
    EXPECT_EQ(table.Key(1).Name(), "A");
    // The order holds key positions sorted by name: A is at 1, B at 2, M at 0. The keys themselves
    // do not move, which is why Key(1) still reaches the renamed one.
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{1, 2, 0}));
}

class FindStringTest : public ::testing::Test {
  protected:
    // Laid out for the walk: a hit before the usual starting table, a miss by case only, an entry
    // with two occurrences, and a table without hits between others.
    GxtDocument doc = MakeDocument({
        MakeTable("T0", {{1, "one cat"}, {2, "dog"}}),
        MakeTable("T1", {{3, "cat"}, {4, "Cat"}, {5, "catcat"}}),
        MakeTable("T2", {{6, "none"}}),
        MakeTable("T3", {{7, "bobcat"}}),
    });
    // No decoding, so these tests pass no font map.
    TextSettings plain{false, true, nullptr};
};

TEST_F(FindStringTest, FindNextWalksEveryHitOnceInKeyOrderThenStops) {
    std::vector<EntryRef> hits;
    int table = 1, resume = 0;
    while (auto hit = FindString(doc, table, resume, "cat", plain)) {
        hits.push_back(hit->Entry);
        // Resuming one past the hit is what ends the loop; resuming at the hit itself would return
        // it forever.
        EXPECT_EQ(hit->ResumeIndex, hit->Entry.Key + 1);
        table = hit->Entry.Table;  // the window selects the hit's table
        resume = hit->ResumeIndex;
    }
    // Hits are entries, not occurrences, so "catcat" appears once; "Cat" is passed over for its
    // case.
    EXPECT_EQ(hits, (std::vector<EntryRef>{{1, 0}, {1, 2}, {3, 0}}));  // never wraps to T0
}

TEST_F(FindStringTest, ResumeIndexAppliesToAHandChosenTableOnly) {
    // Resume index 1 carried into table 0: its key 0 is skipped, later tables start at 0.
    auto hit = FindString(doc, 0, 1, "cat", plain);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry, (EntryRef{1, 0}));
    // A resume index beyond the table's end just moves on.
    hit = FindString(doc, 2, 50, "bob", plain);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry, (EntryRef{3, 0}));
}

TEST_F(FindStringTest, CaseSensitiveAndEmptyNeedleFindsNothing) {
    auto hit = FindString(doc, 1, 0, "Cat", plain);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry, (EntryRef{1, 1}));
    EXPECT_FALSE(FindString(doc, 0, 0, "CAT", plain));
    EXPECT_FALSE(FindString(doc, 0, 0, "", plain));
    // Table 9 lies past the last of the four tables and gives no hit.
    EXPECT_FALSE(FindString(doc, 9, 0, "cat", plain));
}

TEST(FindStringDecodingTest, CyrillicMatchesTheDecodedTextOnlyWithDecodingOn) {
    const std::string stored = FixedEncode(kPrivet + " " + kMir);
    // Makes sure the word cannot be found in the stored bytes as they are; otherwise the final
    // check, with decoding off, would prove nothing.
    ASSERT_EQ(stored.find(kMir), std::string::npos);  // the file codes differ
    auto doc = MakeDocument({MakeTable("T", {{1, "abc"}, {2, stored}})});
    const TextSettings decodingIV{true, false, nullptr};
    auto hit = FindString(doc, 0, 0, kMir, decodingIV);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry, (EntryRef{0, 1}));
    EXPECT_FALSE(FindString(doc, 0, 0, kMir, {false, false, nullptr}));
}

// In "ababa" the match at 0 uses up three bytes, so the overlapping one at 2 is lost and "xba"
// remains. An empty search text changes nothing.
TEST(ReplaceAllOccurrencesTest, OnePassLeftToRight) {
    struct Case {
        const char *text, *find, *repl, *expected;
    } cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"ababa", "aba", "x", "xba"},
        {"aa", "a", "aa", "aaaa"},  // replaced text is not searched again
        {"the cat sat", "at", "", "the c s"},
        {"Text", "text", "X", "Text"},
        {"abc", "abc", "", ""},
        {"abc", "", "x", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAllOccurrences(c.text, c.find, c.repl), c.expected) << c.text;
}

TEST(ReplaceInTablesTest, FromTheSelectedTableToTheLastWithCountsAndReport) {
    std::vector<TTable> tables;
    // Ten tables searched from number 3 make seven, 3 to 9; tables without a hit are counted too.
    for (int t = 0; t < 10; ++t) tables.push_back(MakeTable("T" + std::to_string(t), {{1, "x"}}));
    tables[1] = MakeTable("T1", {{1, "word"}});
    tables[5] = MakeTable("T5", {{1, "a word"}, {2, "no"}, {3, "word word"}, {4, "Word"}});
    auto doc = MakeDocument(std::move(tables));
    std::vector<EntryRef> heard;
    const auto run = ReplaceInTables(doc, 3, "word", "term", {false, true, nullptr},
                                     [&heard](const EntryRef& e) { heard.push_back(e); });
    // The entry "word word" is listed once although two places in it change, so the report speaks
    // of 2 lines.
    EXPECT_EQ(run.Changed, (std::vector<EntryRef>{{5, 0}, {5, 2}}));
    EXPECT_EQ(heard, run.Changed);
    EXPECT_EQ(run.TablesSearched, 7);
    EXPECT_EQ(ReplaceReport(run), "Произведена замена в 2-ти строках 7-ти таблиц ");
    EXPECT_EQ(doc.Tables[5].Key(0).Text(), "a term");
    EXPECT_EQ(doc.Tables[5].Key(2).Text(), "term term");
    EXPECT_EQ(doc.Tables[5].Key(3).Text(), "Word");
    EXPECT_EQ(doc.Tables[1].Key(0).Text(), "word");  // before the selected table
}

// The word does occur, but replacing it with itself leaves the text equal, and only entries whose
// text differs count as changed.
TEST(ReplaceInTablesTest, NothingChangedReportsNothingFound) {
    auto doc = MakeDocument({MakeTable("T", {{1, "same"}, {2, "other"}})});
    const auto run = ReplaceInTables(doc, 0, "same", "same", {false, true, nullptr});
    EXPECT_TRUE(run.Changed.empty());
    EXPECT_EQ(ReplaceReport(run), "Ничего не найдено.");
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "same");
}

TEST(ReplaceInTablesTest, DecodedTextIsReplacedAndEncodedBackInBothModes) {
    FontMapTable map;
    auto slots = map.Slots();
    // Gives the 64 letters slots 80 to 143, so that the words can be stored through the map and
    // shown again.
    for (int i = 0; i < 64; ++i) slots[80 + i] = static_cast<unsigned char>(0xC0 + i);  // А..я
    map.SetSlots(slots);
    for (bool gtasa : {true, false}) {
        const TextSettings settings{true, gtasa, &map};
        const std::string before = kPrivet + " " + kMir;
        auto doc = MakeDocument({MakeTable("T", {{1, EncodeForStorage(before, settings)}})});
        const auto run = ReplaceInTables(doc, 0, kMir, kPrivet, settings);
        ASSERT_EQ(run.Changed.size(), 1u) << gtasa;
        EXPECT_EQ(doc.Tables[0].Key(0).Text(), EncodeForStorage(kPrivet + " " + kPrivet, settings));
        // Checked besides the stored bytes, because an encoding that lost letters would lose them
        // on both sides of the comparison above and still pass it.
        EXPECT_EQ(DecodeForDisplay(doc.Tables[0].Key(0).Text(), settings), kPrivet + " " + kPrivet);
    }
}

}  // namespace
}  // namespace korvat
