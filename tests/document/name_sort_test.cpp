#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/gxt_store.h"

namespace korvat {
namespace {

// The exchange sort that defines the display order, written out directly.
void ExchangeSortByName(TTable& table) {
    std::vector<std::int32_t> order = table.Order();
    const auto name = [&](std::int32_t row) { return table.Key(order[row]).Name(); };
    for (std::int32_t a = 0; a + 1 < table.KeyCount(); ++a)
        for (std::int32_t b = a + 1; b < table.KeyCount(); ++b)
            if (name(a) > name(b)) std::swap(order[a], order[b]);
    table.SetOrder(std::move(order));
}

void Shuffle(TTable& table, std::mt19937& rng) {
    std::vector<std::int32_t> order = table.Order();
    std::shuffle(order.begin(), order.end(), rng);
    table.SetOrder(std::move(order));
}

TTable TableOf(const std::vector<std::string>& names) {
    TTable table;
    for (std::size_t i = 0; i < names.size(); ++i) {
        table.AddKey(static_cast<std::uint32_t>(i), "");
        table.SetName(i, names[i]);  // an empty name too
    }
    return table;
}

// The same with the names in a dictionary image, each ended by a zero byte,
// as the key names a program folder gives.
TTable TableWithDictionaryNames(const std::vector<std::string>& names) {
    auto image = std::make_shared<std::string>();
    std::vector<std::uint32_t> starts;
    for (const std::string& name : names) {
        starts.push_back(static_cast<std::uint32_t>(image->size()));
        *image += name;
        *image += '\0';
    }
    TTable table = TableOf(std::vector<std::string>(names.size()));
    const std::uint32_t base = table.WritableStore().AddChunk(image);
    for (std::size_t i = 0; i < names.size(); ++i)
        table.KeyRecords()[i].NameRef = (base + starts[i]) | kZeroEndedName;
    return table;
}

std::vector<std::string> RowNames(const TTable& table) {
    std::vector<std::string> names;
    for (std::int32_t index : table.Order()) names.push_back(table.Key(index).Name());
    return names;
}

// Random table: names from a small alphabet so that equal names are common,
// shown in a random display order.
TTable RandomTable(std::mt19937& rng, std::size_t size, const std::vector<std::string>& alphabet,
                   bool dictionaryNames = false) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::vector<std::string> names(size);
    for (auto& name : names) name = alphabet[pick(rng)];
    TTable table = dictionaryNames ? TableWithDictionaryNames(names) : TableOf(names);
    Shuffle(table, rng);
    return table;
}

void ExpectSameAsExchangeSort(TTable table) {
    TTable expected = table;
    ExchangeSortByName(expected);
    SortTableByName(table);
    ASSERT_EQ(table.Order(), expected.Order())
        << "names: " << ::testing::PrintToString(RowNames(expected));
}

TEST(SortTableByName, EqualNamesComeOutAsTheExchangeSortLeavesThem) {
    TTable table = TableOf({"B1", "B1", "A"});
    SortTableByName(table);
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{2, 1, 0}));
}

TEST(SortTableByName, ComparesUnsignedBytesWithShorterPrefixFirst) {
    TTable table = TableOf({"a", "ABC", "\x80", "Z", "AB", "", "\x7f", "\xff"});
    SortTableByName(table);
    EXPECT_EQ(RowNames(table),
              (std::vector<std::string>{"", "AB", "ABC", "Z", "a", "\x7f", "\x80", "\xff"}));
}

TEST(SortTableByName, LeavesSortedOrderWithEqualNamesAsItIs) {
    TTable table = TableOf({"A", "B", "B", "B", "C"});
    table.SetOrder({0, 3, 1, 2, 4});
    SortTableByName(table);
    EXPECT_EQ(table.Order(), (std::vector<std::int32_t>{0, 3, 1, 2, 4}));
}

TEST(SortTableByName, EmptyAndSingleEntryTablesStayAsTheyAre) {
    TTable empty;
    SortTableByName(empty);
    EXPECT_TRUE(empty.Order().empty());
    TTable single = TableOf({"X"});
    SortTableByName(single);
    EXPECT_EQ(single.Order(), (std::vector<std::int32_t>{0}));
}

TEST(SortTableByName, MatchesExchangeSortOnSmallTablesRichInEqualNames) {
    const std::vector<std::string> letters = {"A", "B", "C", "D"};
    std::mt19937 rng(20240611);
    for (std::size_t alphabetSize = 1; alphabetSize <= letters.size(); ++alphabetSize) {
        const std::vector<std::string> alphabet(letters.begin(), letters.begin() + alphabetSize);
        for (std::size_t size = 0; size <= 12; ++size)
            for (int trial = 0; trial < 300; ++trial)
                ExpectSameAsExchangeSort(RandomTable(rng, size, alphabet));
    }
}

TEST(SortTableByName, MatchesExchangeSortOnMediumTables) {
    std::mt19937 rng(7);
    const std::vector<std::vector<std::string>> alphabets = {
        {"X"},
        {"A", "B"},
        {"01", "0A", "1F", "A0", "FF", "FFF"},
        {"ABC", "AB", "A", "", "\x80", "\xC0\xC1", "z"},
    };
    for (const auto& alphabet : alphabets)
        for (std::size_t size : {100, 257, 400})
            for (int trial = 0; trial < 10; ++trial)
                ExpectSameAsExchangeSort(RandomTable(rng, size, alphabet));
}

// Names that agree in their first eight bytes (longer names with one stem, a
// name and the same with a zero byte added) come out in whole-name order.
TEST(SortTableByName, MatchesExchangeSortWhereNamesShareTheirFirstEightBytes) {
    std::mt19937 rng(31);
    const std::vector<std::string> alphabet = {
        "MISSION_01",
        "MISSION_02",
        "MISSION_1",
        "MISSION_",
        "MISSION",
        "MISSIONS",
        std::string("MISSION\0", 8),
        std::string("MISSION\0\x01", 9),
        "MISSION_01A",
    };
    for (std::size_t size : {255, 256, 600})
        for (int trial = 0; trial < 5; ++trial)
            ExpectSameAsExchangeSort(RandomTable(rng, size, alphabet));
    // All distinct, as key names mostly are.
    std::vector<std::string> distinct;
    for (int i = 0; i < 700; ++i) distinct.push_back("TEXTLINE" + std::to_string(i));
    TTable table = TableOf(distinct);
    Shuffle(table, rng);
    ExpectSameAsExchangeSort(table);
}

// Names from a dictionary are read up to their zero byte: a short name is
// compared as itself, not with the bytes of the names after it.
TEST(SortTableByName, MatchesExchangeSortWithDictionaryNames) {
    std::mt19937 rng(53);
    const std::vector<std::string> alphabet = {
        "",          "A",         "AB", "ABC",  "ABCDEFG",  "ABCDEFGH",
        "ABCDEFGHI", "ABCDEFGHJ", "B",  "\x80", "\xff\x01",
    };
    for (std::size_t size : {12, 255, 256, 600})
        for (int trial = 0; trial < 5; ++trial)
            ExpectSameAsExchangeSort(RandomTable(rng, size, alphabet, true));
    TTable table = TableWithDictionaryNames({"B", "AB", "A", "ABCDEFGHI", "ABCDEFGH", ""});
    SortTableByName(table);
    EXPECT_EQ(RowNames(table),
              (std::vector<std::string>{"", "A", "AB", "ABCDEFGH", "ABCDEFGHI", "B"}));
}

// Realistic tables: mostly distinct hexadecimal names, a few repeated, in key
// order or shuffled, and reversed runs (where the exchange sort moves the most).
TEST(SortTableByName, MatchesExchangeSortOnHexadecimalNamesWithFewRepeats) {
    std::mt19937 rng(99);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::string> names;
        for (int i = 0; i < 300; ++i)
            names.push_back(HexKeyName(static_cast<std::uint32_t>(rng())));
        for (int i = 0; i < 20; ++i) names[rng() % names.size()] = names[rng() % names.size()];
        TTable table = TableOf(names);
        if (trial % 3 == 1) Shuffle(table, rng);
        if (trial % 3 == 2) {
            std::vector<std::int32_t> falling = table.Order();
            std::sort(falling.begin(), falling.end(),
                      [&](int a, int b) { return names[a] > names[b]; });
            table.SetOrder(std::move(falling));
        }
        ExpectSameAsExchangeSort(table);
    }
}

TEST(SortKeysByName, SortsEveryTable) {
    GxtDocument doc;
    doc.Tables = {TableOf({"C", "A", "B"}), TableOf({}), TableOf({"B1", "B1", "A"})};
    SortKeysByName(doc);
    EXPECT_EQ(doc.Tables[0].Order(), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_TRUE(doc.Tables[1].Order().empty());
    EXPECT_EQ(doc.Tables[2].Order(), (std::vector<std::int32_t>{2, 1, 0}));
}

// A large document: every table, small or large, with equal names or
// without, in key order or shuffled, comes out as the exchange sort leaves it.
TEST(SortKeysByName, LargeDocumentsMatchTheExchangeSortInEveryTable) {
    std::mt19937 rng(2024);
    const std::vector<std::string> fewNames = {"A", "B", "C", "AB", "ABCDEFGHX", "ABCDEFGHY"};
    GxtDocument doc;
    std::size_t entries = 0;
    for (int t = 0; entries < 60000; ++t) {
        const std::size_t size = t % 50 == 0 ? 700 : rng() % 120;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < size; ++i)
            names.push_back(t % 3 == 0 ? fewNames[rng() % fewNames.size()]
                                       : HexKeyName(static_cast<std::uint32_t>(rng())));
        TTable table = t % 2 == 0 ? TableWithDictionaryNames(names) : TableOf(names);
        if (t % 4 < 2) Shuffle(table, rng);
        doc.Tables.push_back(std::move(table));
        entries += size;
    }
    GxtDocument expected = doc;
    for (TTable& table : expected.Tables) ExchangeSortByName(table);
    SortKeysByName(doc);
    for (std::size_t t = 0; t < doc.Tables.size(); ++t)
        ASSERT_EQ(doc.Tables[t].Order(), expected.Tables[t].Order()) << "table " << t;
}

}  // namespace
}  // namespace korvat
