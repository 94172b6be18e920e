// The document's rules, and the operations on a table's entries and rows
// that keep them.

#include "document/document_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using Broken = std::vector<std::string>;

GxtDocument Sample() {
    return MakeDocument({MakeTable("MAIN", {{0x10, "first"}, {0x20, "second", "NAMED"}})});
}

// Order() holds an entry's index for each row, so this gives the texts as the rows show them, not
// as the entries are stored.
std::vector<std::string> RowTexts(const TTable& table) {
    std::vector<std::string> texts;
    for (const std::int32_t key : table.Order())
        texts.emplace_back(table.Key(static_cast<std::size_t>(key)).Text());
    return texts;
}

TEST(CheckDocument, ADocumentReadEditedAndCompactedBreaksNoRule) {
    GxtDocument doc;
    const GxtDocument built = Sample();
    GxtDocument copy = built;
    ASSERT_TRUE(ParseGxt(doc, SerializeGxt(copy)).Accepted);
    EXPECT_EQ(CheckDocument(doc), Broken{});
    // The edits go through the table's own methods: a replaced text, a new name and an added entry
    // with an empty text. The rules must hold both before and after the stores are compacted.
    doc.Tables[0].SetText(0, "changed");
    doc.Tables[0].SetName(1, "RENAMED");
    doc.Tables[0].AddKey(0x30, "");
    EXPECT_EQ(CheckDocument(doc), Broken{});
    CompactStores(doc);
    EXPECT_EQ(CheckDocument(doc), Broken{});
    EXPECT_EQ(CheckDocument(GxtDocument{}), Broken{});
}

// Most cases write straight into the records, past the methods that would keep them valid. 1000000
// lies far beyond the few bytes that the sample stores.
TEST(CheckDocument, NamesEachRuleBroken) {
    struct Case {
        const char* what;
        std::function<void(TTable&)> breakIt;
        std::string broken;
    };
    const std::string entry0 = "table 0 (MAIN), entry 0: ";
    const std::string entry1 = "table 0 (MAIN), entry 1: ";
    // The text with a zero byte is built with its length of 3, because a plain literal would end
    // at the zero. In the dictionary case the flag is set in the same field as the offset, so the
    // check has to take it off before it compares.
    const Case cases[] = {
        {"a text past the store", [](TTable& t) { t.KeyRecords()[0].TextStart = 1000000; },
         entry0 + "the text lies outside the store"},
        {"a text running past its chunk", [](TTable& t) { t.KeyRecords()[0].TextLength = 1000000; },
         entry0 + "the text lies outside the store"},
        {"a zero byte", [](TTable& t) { t.SetText(1, std::string("a\0b", 3)); },
         entry1 + "the text holds a zero byte"},
        {"a name past the store", [](TTable& t) { t.KeyRecords()[1].NameRef = 1000000; },
         entry1 + "the name lies outside the store"},
        {"a dictionary name past the store",
         [](TTable& t) { t.KeyRecords()[0].NameRef = 1000000 | kZeroEndedName; },
         entry0 + "the name lies outside the store"},
        {"a text without a store", [](TTable& t) { t.UseStore(nullptr); },
         entry0 + "the text lies outside the store"},
    };
    for (const Case& c : cases) {
        GxtDocument doc = Sample();
        c.breakIt(doc.Tables[0]);
        const Broken broken = CheckDocument(doc);
        ASSERT_FALSE(broken.empty()) << c.what;
        // Only the first broken rule is compared, because one change can break several: without a
        // store, entry 1 loses its text too.
        EXPECT_EQ(broken.front(), c.broken) << c.what;
    }
}

// Every operation that adds, removes or moves entries leaves each row
// showing the entry it showed, and every entry a row.
TEST(TableRows, EntriesAddedRemovedAndMovedKeepTheirRows) {
    GxtDocument doc =
        MakeDocument({MakeTable("MAIN", {{0x10, "A"}, {0x20, "B"}, {0x30, "C"}, {0x40, "D"}})});
    TTable& table = doc.Tables[0];
    // Row r shows entry order[r], so row 0 shows entry 2, which is C.
    table.SetOrder({2, 0, 3, 1});
    EXPECT_EQ(RowTexts(table), (Broken{"C", "A", "D", "B"}));

    // Removes entry 0, which is A in row 1, not the entry in row 0. The entries behind it move
    // down by one, so the order {2, 0, 3, 1} has to become {1, 2, 0}.
    table.RemoveKey(0);
    EXPECT_EQ(RowTexts(table), (Broken{"C", "D", "B"}));
    EXPECT_EQ(CheckDocument(doc), Broken{});

    // The new entry goes to the end of both the entries and the rows.
    table.AddKey(0x50, "E");
    EXPECT_EQ(RowTexts(table), (Broken{"C", "D", "B", "E"}));
    EXPECT_EQ(CheckDocument(doc), Broken{});

    // The entries B, C, D, E are turned round while the rows stay as they were, so the order must
    // be rewritten to {2, 1, 3, 0}.
    table.ReorderKeys({3, 2, 1, 0});
    EXPECT_EQ(testing::Texts(table), (Broken{"E", "D", "C", "B"}));
    EXPECT_EQ(RowTexts(table), (Broken{"C", "D", "B", "E"}));
    EXPECT_EQ(CheckDocument(doc), Broken{});

    table.ResetOrder();
    EXPECT_EQ(RowTexts(table), (Broken{"E", "D", "C", "B"}));
    // Starts over with two blank entries and gives them rows in entry order.
    table.ResetKeys(2);
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(RowTexts(table), (Broken{"", ""}));
    EXPECT_EQ(CheckDocument(doc), Broken{});
}

TEST(TableRows, OrdersThatMissOrRepeatAnEntryAreRefused) {
    TTable table = MakeTable("MAIN", {{0x10, "A"}, {0x20, "B"}});
    // The starting order is not the plain 0, 1, so a refused call that reset the rows would be
    // noticed.
    table.SetOrder({1, 0});
    // In turn: empty, too short, an entry repeated, an index past the end, a negative index, and
    // one index too many. After each throw the former order must still stand.
    for (const std::vector<std::int32_t>& order :
         std::vector<std::vector<std::int32_t>>{{}, {0}, {0, 0}, {0, 2}, {-1, 0}, {0, 1, 2}}) {
        EXPECT_THROW(table.SetOrder(order), std::invalid_argument) << order.size();
        EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{1, 0}));
    }
    // The same faults for the entries themselves, without the negative index, as these are
    // unsigned.
    for (const std::vector<std::size_t>& from :
         std::vector<std::vector<std::size_t>>{{}, {0}, {1, 1}, {0, 2}, {0, 1, 2}}) {
        EXPECT_THROW(table.ReorderKeys(from), std::invalid_argument) << from.size();
        EXPECT_EQ(testing::Texts(table), (Broken{"A", "B"}));
    }
    // Index 2 equals the number of entries and so lies one past the last.
    EXPECT_THROW(table.RemoveKey(2), std::out_of_range);
    EXPECT_EQ(RowTexts(table), (Broken{"B", "A"}));
}

}  // namespace
}  // namespace korvat
