/*
 * Checks adding an entry to a table and deleting one from it. An add upper-cases the typed name,
 * tests it against the rule of the mode, refuses a hash that is already present, and otherwise
 * puts the entry in its place by hash. Rows can follow name order while entries stay in hash
 * order, so the tests look at both and at the row reported back for selection. The sort used after
 * an add is compared with a plain exchange sort, because entries with equal hashes must end up in
 * the same order too.
 */
#include "document/entry_edit.h"

#include <gtest/gtest.h>

#include <random>

#include "document/CRC32u.h"
#include "document/document_check.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::Hashes;
using testing::MakeDocument;
using testing::MakeTable;
using testing::RowNames;

// The sort that defines the key order after an add, written out as stated.
void ReferenceExchangeSort(std::vector<TGxtKey>& keys) {
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping round. This sort
    // is not stable: hashes 4a, 4b, 1 become 1, 4b, 4a, because the swap carries 4a behind 4b. A
    // stable sort would give another result.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i].Hash > keys[j].Hash) std::swap(keys[i], keys[j]);
}

// The texts of `keys`, records of `table`'s entries in some order.
std::vector<std::string> Texts(const TTable& table, const std::vector<TGxtKey>& keys) {
    std::vector<std::string> texts;
    // The records hold just the place of a text in the table's store. An empty text is given
    // without asking the store for it.
    for (const TGxtKey& key : keys)
        texts.emplace_back(key.TextLength == 0
                               ? std::string_view()
                               : table.Store()->Slice(key.TextStart, key.TextLength));
    return texts;
}

std::vector<std::string> RowTexts(const TTable& table) {
    std::vector<std::string> texts;
    for (const std::int32_t key : table.Order())
        texts.emplace_back(table.Key(static_cast<std::size_t>(key)).Text());
    return texts;
}

TEST(SortKeysByHashAfterAppendTest, GivesExactlyTheExchangeSortsOrder) {
    // A fixed seed makes a failing round come back the same on each run.
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + static_cast<int>(random() % 12);
        // Even rounds imitate an add to a sorted table, odd ones an add to a table in no order.
        const bool sortedPrefix = round % 2 == 0;
        const std::uint32_t spread = round % 3 == 0 ? 4 : 0xFFFFFFFF;  // small spread: equal hashes
        std::vector<testing::EntrySpec> entries;
        // Each text is unique within its round, so it tells apart entries with equal hashes. Every
        // fifth round flips the top bit, which would expose a signed comparison.
        for (int i = 0; i < size; ++i)
            entries.push_back({static_cast<std::uint32_t>(random() % spread) ^
                                   (round % 5 == 0 ? 0x80000000u : 0u),
                               "e" + std::to_string(i)});
        // The last entry is left out of the sort, as it stands for the one just appended.
        if (sortedPrefix)
            std::sort(entries.begin(), entries.end() - 1,
                      [](const auto& a, const auto& b) { return a.Hash < b.Hash; });
        auto table = MakeTable("T", entries);
        // The records are copied before the table is sorted, so both sorts start from the same
        // order.
        auto expected = table.Keys();
        ReferenceExchangeSort(expected);
        const std::vector<std::string> rows = RowTexts(table);
        SortKeysByHashAfterAppend(table);
        // Comparing texts, not hashes, also checks which of several equal hashes comes first.
        ASSERT_EQ(Texts(table, table.Keys()), Texts(table, expected)) << "round " << round;
        ASSERT_EQ(RowTexts(table), rows) << "each row shows its entry still, round " << round;
    }
}

class AddEntryTest : public ::testing::Test {
  protected:
    // A name whose hash in the mode lies above every hash of `below`.
    static std::string NameWithTopBitHash(bool gtasa) {
        // Tries AA to ZZ and returns the first name whose hash is 0x80000000 or more. The result
        // is empty if there is none, so the caller has to check for that.
        for (char c = 'A'; c <= 'Z'; ++c)
            for (char d = 'A'; d <= 'Z'; ++d) {
                const std::string name{c, d};
                if (KeyHash(name, gtasa) & 0x80000000u) return name;
            }
        return {};
    }
};

TEST_F(AddEntryTest, UpperCasesAndChecksTheNameRuleOfTheMode) {
    struct Case {
        const char* typed;
        bool gtasa;
        bool added;
        const char* name;
    } cases[] = {
        {"abcdefg", true, true, "ABCDEFG"},
        {"abcdefgh", true, false, "ABCDEFGH"},
        {"abcdefgh", false, true, "ABCDEFGH"},
        {"abc", false, true, "ABC"},
        {" abc", true, false, " ABC"},  // blanks are kept, so the rule refuses them
        {"a@b", true, true, "A@B"},
        {"a@b", false, false, "A@B"},
        {"AddNameText", true, false, "ADDNAMETEXT"},
        {"AddNameText", false, true, "ADDNAMETEXT"},
    };
    // The first flag picks the mode. With it, seven characters pass and eight do not, while A@B
    // passes; without it, eight pass and A@B is refused.
    for (const auto& c : cases) {
        auto doc = MakeDocument({MakeTable("T", {{1, "x"}})});
        const auto outcome = AddEntry(doc, 0, c.typed, c.gtasa, false);
        EXPECT_EQ(outcome.Added, c.added) << c.typed;
        // The upper-cased name is reported for a refused entry as well.
        EXPECT_EQ(outcome.Name, c.name);
        EXPECT_EQ(doc.Tables[0].KeyCount(), c.added ? 2 : 1);
        EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
        EXPECT_EQ(outcome.Message, c.added ? "" : InvalidKeyNameMessage(c.gtasa));
    }
}

TEST_F(AddEntryTest, NewEntryWithoutKeyNamesShowsItsHashInKeyOrder) {
    const std::uint32_t h = KeyHash("NEW", true);
    // Keeps h - 1 from wrapping below zero and makes both neighbours usable as hashes.
    ASSERT_GT(h, 2u);
    // The larger hash stands first, so the add has to order the old entries too, not just place
    // the new one.
    auto doc = MakeDocument({MakeTable("T", {{h + 1, "after"}, {h - 1, "before"}})});
    // An unsorted table read from a file is sorted by the exchange sort.
    const auto outcome = AddEntry(doc, 0, "new", true, false);
    ASSERT_TRUE(outcome.Added);
    const auto& table = doc.Tables[0];
    EXPECT_EQ(Hashes(table), (std::vector<std::uint32_t>{h - 1, h, h + 1}));
    // A new entry starts with this fixed text, which is not empty.
    EXPECT_EQ(table.Key(1).Text(), "Add string");
    // With the last argument false the typed name is not kept, and the hash in hex takes its
    // place.
    EXPECT_EQ(table.Key(1).Name(), HexKeyName(h));
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(outcome.Row, 1);
    EXPECT_EQ(outcome.Hash, h);
}

TEST_F(AddEntryTest, HashesCompareUnsigned) {
    const std::string name = NameWithTopBitHash(true);
    ASSERT_FALSE(name.empty());
    auto doc = MakeDocument({MakeTable("T", {{0x10, "a"}, {0x30, "b"}})});
    const auto outcome = AddEntry(doc, 0, name, true, false);
    ASSERT_TRUE(outcome.Added);
    // Read as signed, the new hash would be negative and come first. It must come last.
    EXPECT_EQ(Hashes(doc.Tables[0]), (std::vector<std::uint32_t>{0x10, 0x30, outcome.Hash}));
    EXPECT_EQ(outcome.Row, 2);
}

TEST_F(AddEntryTest, WithKeyNamesTheTypedNameTakesItsPlaceInNameOrder) {
    auto doc = MakeDocument({MakeTable("T", {{0x10, "a"}, {0x30, "b"}})});
    // The names run against the hashes: ZED belongs to 0x10 and ALPHA to 0x30. Row order and entry
    // order therefore differ, and the reported row cannot be mistaken for an entry index.
    doc.Tables[0].SetName(0, "ZED");
    doc.Tables[0].SetName(1, "ALPHA");
    doc.Tables[0].SetOrder({1, 0});
    const auto outcome = AddEntry(doc, 0, "mid", false, true);
    ASSERT_TRUE(outcome.Added);
    EXPECT_EQ(RowNames(doc.Tables[0]), (std::vector<std::string>{"ALPHA", "MID", "ZED"}));
    EXPECT_EQ(outcome.Row, 1);
    EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
}

TEST_F(AddEntryTest, HashPresentInAnyTableIsRefused) {
    const std::uint32_t h = KeyHash("ABC", true);
    // The hash sits in table B while the add goes to table A, so a search of the target table
    // alone would miss it.
    auto doc = MakeDocument({MakeTable("A", {{1, "x"}}), MakeTable("B", {{h, "y"}})});
    const auto outcome = AddEntry(doc, 0, "abc", true, false);
    EXPECT_FALSE(outcome.Added);
    EXPECT_EQ(outcome.Message, "Такое Имя уже существует");
    EXPECT_EQ(doc.Tables[0].KeyCount(), 1);
}

TEST_F(AddEntryTest, NothingHappensForAnEmptyNameOrNoTable) {
    auto doc = MakeDocument({MakeTable("A", {{1, "x"}})});
    EXPECT_FALSE(AddEntry(doc, 0, "", true, false).Added);
    // An empty name is passed over in silence: nothing is added and there is no message to show.
    EXPECT_TRUE(AddEntry(doc, 0, "", true, false).Message.empty());
    EXPECT_FALSE(AddEntry(doc, 3, "ABC", true, false).Added);
    EXPECT_EQ(doc.Tables[0].KeyCount(), 1);
}

class DeleteEntryTest : public ::testing::Test {
  protected:
    // Rows and entries start in the same order, with hashes 1 to 7. The framework builds a new
    // fixture for each test, so deletions do not carry over.
    TTable table =
        MakeTable("T", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}});
};

TEST_F(DeleteEntryTest, SelectsTheSameRowAfterTheFirstAndThePreviousOtherwise) {
    auto outcome = DeleteEntry(table, 0, false);
    EXPECT_TRUE(outcome.Deleted);
    EXPECT_EQ(outcome.Row, 0);
    EXPECT_EQ(Hashes(table), (std::vector<std::uint32_t>{2, 3, 4, 5, 6, 7}));
    // Six entries are left, so row 5 is the last and holds hash 7. The selection moves up to row
    // 4.
    outcome = DeleteEntry(table, 5, false);
    EXPECT_EQ(outcome.Row, 4);
    EXPECT_EQ(Hashes(table), (std::vector<std::uint32_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(table.KeyCount(), 5);
    // The row indices close up after a deletion and leave no gap.
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(DeleteEntryTest, DeletesTheEntryOfTheRowAndKeepsTheNameOrder) {
    // Sorted by name, the rows run A to G while the entries keep their hashes 1 to 7. Row 2 is
    // then entry 1, so taking the row for an entry index would delete hash 3.
    const char* names[] = {"G", "C", "E", "A", "F", "B", "D"};
    for (int i = 0; i < 7; ++i) table.SetName(i, names[i]);
    SortTableByName(table);
    const auto outcome = DeleteEntry(table, 2, true);  // row 2 shows "C", the key of hash 2
    EXPECT_TRUE(outcome.Deleted);
    EXPECT_EQ(outcome.Row, 1);
    EXPECT_EQ(RowNames(table), (std::vector<std::string>{"A", "B", "D", "E", "F", "G"}));
    EXPECT_EQ(Hashes(table), (std::vector<std::uint32_t>{1, 3, 4, 5, 6, 7}));
}

TEST_F(DeleteEntryTest, TheLastEntryOfATableStays) {
    auto single = MakeTable("S", {{9, "only"}});
    const auto outcome = DeleteEntry(single, 0, false);
    EXPECT_FALSE(outcome.Deleted);
    // This flag tells a refusal to empty the table from a row that does not exist, as in the calls
    // below.
    EXPECT_TRUE(outcome.RefusedLast);
    EXPECT_EQ(single.KeyCount(), 1);
    EXPECT_FALSE(DeleteEntry(table, 7, false).Deleted);
    EXPECT_FALSE(DeleteEntry(table, -1, false).Deleted);
    EXPECT_EQ(table.KeyCount(), 7);
}

}  // namespace
}  // namespace korvat
