// The document value: emptying it and showing table names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "document/SA_GXT.h"
#include "gxt_fixtures.h"

namespace korvat {
namespace {

using namespace korvat::testing;

TEST(ClearGxtTest, EmptiesTheDocumentButKeepsTheVersion) {
    GxtDocument doc =
        MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{1, "A"}}), MakeTable("X", {})});
    doc.GxtReadOk = false;
    ClearGxt(doc);
    EXPECT_TRUE(doc.Tables.empty());
    EXPECT_EQ(doc.TableCount(), 0);
    EXPECT_TRUE(doc.GxtReadOk);
    EXPECT_EQ(doc.GxtVersion, kGxtVersionIV);
    EXPECT_TRUE(IsSixteenBit(doc));
    EXPECT_FALSE(IsSixteenBit(GxtDocument{}));  // a new document is 8-bit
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

// Compaction keeps every text and name and texts shared stay shared, while
// what no entry uses is dropped.
TEST(CompactStoresTest, KeepsTextsNamesAndSharingAndDropsUnusedBytes) {
    for (const std::size_t replaced : {0, 5, 40}) {  // of the 40 entries, the first ones
        std::vector<EntrySpec> entries;
        for (std::uint32_t k = 0; k < 40; ++k)
            entries.push_back({k + 1, std::string(200, static_cast<char>('a' + k % 26)),
                               k % 3 == 0 ? "NAME" + std::to_string(k) : ""});
        entries.push_back({1000, "untouched"});
        GxtDocument doc =
            MakeDocument({MakeTable("MAIN", entries), MakeTable("SECOND", {{7, "shared"}})});
        TTable& main = doc.Tables[0];
        std::vector<std::string> expected = Texts(main);
        for (std::size_t k = 0; k < replaced; ++k) {
            expected[k] = std::string(300, static_cast<char>('A' + k % 26));
            main.SetText(k, expected[k]);
        }
        main.ShareText(39, 38);
        expected[39] = expected[38];
        const std::vector<std::string> names = RowNames(main);

        CompactStores(doc);

        SCOPED_TRACE(replaced);
        EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
        EXPECT_EQ(Texts(main), expected);
        EXPECT_EQ(RowNames(main), names);
        EXPECT_EQ(Texts(doc.Tables[1]), std::vector<std::string>{"shared"});
        EXPECT_EQ(main.Store(), doc.Tables[1].Store());
        EXPECT_EQ(main.Key(39).Text().data(), main.Key(38).Text().data());
        std::size_t inUse = 6 + 9;
        for (std::size_t k = 0; k < 39; ++k) inUse += expected[k].size();
        EXPECT_LE(main.Store()->Size(), inUse + 64 * 16) << "names included";
    }
}

// After an edit of many texts the old texts' bytes are no longer held, names
// from a dictionary's image keep their bytes, and a copy of the document made
// before keeps its own texts: the compaction gives the edited document a new
// store and leaves the old one to the copy.
TEST(CompactStoresIfWastefulTest, DropsReplacedTextsAndLeavesACopyItsTexts) {
    struct Case {
        const char* What;
        bool Named;   // every entry is named from a dictionary image
        bool Copied;  // a copy of the document is kept
    };
    for (const Case c :
         {Case{"every text replaced", false, false}, Case{"names keep their bytes", true, false},
          Case{"a copy shares the store", false, true}}) {
        SCOPED_TRACE(c.What);
        constexpr std::size_t kEntries = 100;
        constexpr std::size_t kTextSize = 2000;
        std::vector<EntrySpec> entries;
        for (std::uint32_t k = 0; k < kEntries; ++k)
            entries.push_back({k + 1, std::string(kTextSize, static_cast<char>('a' + k % 26))});
        GxtDocument doc = MakeDocument({MakeTable("MAIN", entries)});
        TTable& main = doc.Tables[0];
        if (c.Named) {
            std::string image;
            std::vector<std::uint32_t> starts;
            for (std::size_t k = 0; k < kEntries; ++k) {
                starts.push_back(static_cast<std::uint32_t>(image.size()));
                image += "NAME" + std::to_string(k) + '\0';
            }
            const std::uint32_t base =
                main.WritableStore().AddChunk(std::make_shared<const std::string>(image));
            for (std::size_t k = 0; k < kEntries; ++k)
                main.KeyRecords()[k].NameRef = (base + starts[k]) | kZeroEndedName;
        }
        const GxtDocument copy = c.Copied ? doc : GxtDocument{};
        const std::vector<std::string> oldTexts = Texts(main);
        const std::vector<std::string> names = RowNames(main);
        std::vector<std::string> expected;
        for (std::size_t k = 0; k < kEntries; ++k) {
            expected.push_back(std::string(kTextSize, static_cast<char>('A' + k % 26)));
            main.SetText(k, expected.back());
        }

        CompactStoresIfWasteful(doc);

        EXPECT_EQ(CheckDocument(doc), std::vector<std::string>{});
        EXPECT_EQ(Texts(main), expected);
        EXPECT_EQ(RowNames(main), names);
        if (c.Copied) {
            EXPECT_EQ(Texts(copy.Tables[0]), oldTexts);
            EXPECT_EQ(RowNames(copy.Tables[0]), names);
        }
        const std::size_t newBytes = kEntries * kTextSize;
        EXPECT_LT(main.Store()->Size(), newBytes + newBytes / 2);
    }
}

// Many rounds of new texts, each round 1 MiB in all: the bytes held stay
// within a few times those in use.
TEST(CompactStoresIfWastefulTest, ManyRoundsOfEditsStayBoundedInBytes) {
    struct Case {
        const char* What;
        std::size_t Entries;
        std::size_t TextSize;
        int Rounds;
    };
    for (const Case c : {Case{"texts sharing blocks", 4, 256 * 1024, 300},
                         Case{"one block a round, as an import of every table", 1, 8 << 20, 150}}) {
        SCOPED_TRACE(c.What);
        std::vector<EntrySpec> entries;
        for (std::uint32_t k = 0; k < c.Entries; ++k) entries.push_back({k + 1, "x"});
        GxtDocument doc = MakeDocument({MakeTable("MAIN", entries)});
        TTable& main = doc.Tables[0];
        const auto textOf = [&](int round, std::size_t k) {
            return std::string(c.TextSize, static_cast<char>('A' + (round + k) % 26));
        };
        std::size_t mostHeld = 0;
        for (int round = 0; round < c.Rounds; ++round) {
            for (std::size_t k = 0; k < c.Entries; ++k) main.SetText(k, textOf(round, k));
            CompactStoresIfWasteful(doc);
            mostHeld = std::max(mostHeld, main.Store()->Size());
        }
        EXPECT_LE(mostHeld, 5 * c.Entries * c.TextSize);
        for (std::size_t k = 0; k < c.Entries; ++k)
            EXPECT_EQ(main.Key(k).Text(), textOf(c.Rounds - 1, k));
    }
}

}  // namespace
}  // namespace korvat
