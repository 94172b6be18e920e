// The document value: emptying it and showing table names.

#include <gtest/gtest.h>

#include <cstring>

#include "document/SA_GXT.h"
#include "gxt_fixtures.h"

namespace korvat {
namespace {

using namespace korvat::testing;

TEST(ClearGxtTest, EmptiesTheDocumentButKeepsTheVersion) {
    GxtDocument doc = MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{1, "A"}}), MakeTable("X", {})});
    doc.GxtReadOk = false;
    ClearGxt(doc);
    EXPECT_TRUE(doc.Tables.empty());
    EXPECT_EQ(doc.TableCount(), 0);
    EXPECT_TRUE(doc.GxtReadOk);
    EXPECT_EQ(doc.GxtVersion, kGxtVersionIV);
    EXPECT_TRUE(IsSixteenBit(doc));
    ClearGxt(doc);
    EXPECT_EQ(doc.TableCount(), 0);
}

TEST(TableNameTest, BytesUpToTheFirstZeroAtMostEight) {
    TTable table;
    EXPECT_EQ(TableName(table), "");
    std::memcpy(table.Name, "MAIN\0\0\0\0", 8);
    EXPECT_EQ(TableName(table), "MAIN");
    std::memcpy(table.Name, "ABCDEFGH", 8);
    EXPECT_EQ(TableName(table), "ABCDEFGH");
    std::memcpy(table.Name, "AB\0DEFGH", 8);
    EXPECT_EQ(TableName(table), "AB");
}

TEST(TheDocumentTest, IsOneInstance) {
    EXPECT_EQ(&TheDocument(), &TheDocument());
    EXPECT_FALSE(IsSixteenBit(GxtDocument{}));
}

// Compaction keeps every text and name, drops what no entry uses, and takes
// over whole a chunk mostly in use instead of copying it.
TEST(CompactStoresTest, KeepsTextsDropsUnusedBytesAndTakesOverBusyChunks) {
    struct Case {
        const char* What;
        std::size_t Replaced;  // of the 40 entries, the first ones given new texts
        bool OldChunkStays;    // the table's first bytes are still used in place
    };
    for (const Case c : {Case{"nothing replaced", 0, true}, Case{"a few replaced", 5, true},
                         Case{"every text replaced", 40, false}}) {
        std::vector<EntrySpec> entries;
        for (std::uint32_t k = 0; k < 40; ++k)
            entries.push_back({k + 1, std::string(200, static_cast<char>('a' + k % 26)),
                               k % 3 == 0 ? "NAME" + std::to_string(k) : ""});
        entries.push_back({1000, "untouched"});
        GxtDocument doc = MakeDocument({MakeTable("MAIN", entries), MakeTable("SECOND", {{7, "shared"}})});
        TTable& main = doc.Tables[0];
        std::vector<std::string> expected = Texts(main);
        for (std::size_t k = 0; k < c.Replaced; ++k) {
            expected[k] = std::string(300, static_cast<char>('A' + k % 26));
            main.SetText(k, expected[k]);
        }
        const std::vector<std::string> names = RowNames(main);
        const char* untouched = main.Key(40).Text().data();
        const char* firstNew = c.Replaced > 0 ? main.Key(0).Text().data() : nullptr;

        CompactStores(doc);

        SCOPED_TRACE(c.What);
        EXPECT_EQ(Texts(main), expected);
        EXPECT_EQ(RowNames(main), names);
        EXPECT_EQ(Texts(doc.Tables[1]), std::vector<std::string>{"shared"});
        EXPECT_EQ(main.Store(), doc.Tables[1].Store());
        EXPECT_EQ(main.Key(40).Text().data() == untouched, c.OldChunkStays);
        // The new texts fill the block they were appended to: it is taken
        // over, not copied.
        if (firstNew != nullptr) {
            EXPECT_EQ(main.Key(0).Text().data(), firstNew);
        }
        std::size_t inUse = 6 + 9;
        for (const std::string& text : expected) inUse += text.size();
        EXPECT_LE(main.Store()->Size(), 2 * inUse + 64 * 16) << "names included";
    }
}

}  // namespace
}  // namespace korvat
