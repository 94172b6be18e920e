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

}  // namespace
}  // namespace korvat
