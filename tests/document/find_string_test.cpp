// Find String scans runs of texts that lie end to end in the store, and
// shares a large document over threads in pieces: the hit must be exactly
// the one a walk over the entries, one text at a time, gives.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/needle_scan.h"
#include "document/text_search.h"
#include "tests/document/repeated_letters_map.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

using testing::MapWithRepeatedLetters;

// Stored bytes among which the repeated letters' codes come often.
std::string RandomStored(std::mt19937& random, std::size_t most) {
    const std::string alphabet = {char(MapCodes[40]),
                                  char(MapCodes[41]),
                                  char(MapCodes[42]),
                                  char(MapCodes[43]),
                                  char(MapCodes[44]),
                                  char(MapCodes[45]),
                                  char(MapCodes[50]),
                                  'a',
                                  'b',
                                  'c',
                                  ' '};
    std::string stored(random() % (most + 1), ' ');
    for (char& c : stored) c = alphabet[random() % alphabet.size()];
    return stored;
}

std::string RandomNeedle(std::mt19937& random) {
    const std::string shown = "abcd ";
    std::string needle(1 + random() % 4, ' ');
    for (char& c : needle) c = shown[random() % shown.size()];
    if (random() % 8 == 0)
        needle[random() % needle.size()] = '\x7F';  // shown by no stored byte here
    return needle;
}

TEST(NeedleScanTest, FindsWhatSearchingTheShownBytesFinds) {
    const FontMapTable map = MapWithRepeatedLetters();
    std::mt19937 random(5);
    for (const bool decoding : {true, false}) {
        SearchedText searched(TextSettings{decoding, true, &map});
        for (int round = 0; round < 4000; ++round) {
            // Long enough for several blocks of places, short enough for hits.
            // The bytes are the front of a longer text: the scan must not
            // look past them.
            const std::string text = RandomStored(random, 90);
            const std::string_view stored =
                std::string_view(text).substr(0, random() % (text.size() + 1));
            const std::string needle = RandomNeedle(random);
            const std::string shown(searched(stored));
            const NeedleScan scan(searched.ShownBytes(), needle);
            for (std::size_t from = 0;; from = shown.find(needle, from) + 1) {
                ASSERT_EQ(scan.FindIn(stored, from), shown.find(needle, from))
                    << "stored " << stored << " needle " << needle << " from " << from
                    << " decoding " << decoding;
                if (shown.find(needle, from) == std::string::npos) break;
            }
            ASSERT_EQ(scan.FindIn(stored, stored.size() + 1), std::string::npos);
        }
    }
}

TEST(NeedleScanTest, NeverFindsANeedleThatRunsPastItsBytes) {
    const FontMapTable map = MapWithRepeatedLetters();
    SearchedText searched(TextSettings{true, true, &map});
    // "d" is shown by too many stored bytes to be compared first.
    for (const std::string needle : {"ad", "da", "adad", "a dd", "d", "ab"}) {
        std::string stored;
        for (const char c : needle)
            for (int byte = 255; byte > 0; --byte)
                if (searched.Shown(static_cast<unsigned char>(byte)) ==
                    static_cast<unsigned char>(c)) {
                    stored += static_cast<char>(byte);
                    break;
                }
        ASSERT_EQ(stored.size(), needle.size());
        const NeedleScan scan(searched.ShownBytes(), needle);
        for (std::size_t lead = 0; lead < 40; ++lead) {
            const std::string text = std::string(lead, 'c') + stored;
            ASSERT_EQ(scan.FindIn(text), lead) << needle;
            for (std::size_t cut = 0; cut < text.size(); ++cut)
                ASSERT_EQ(scan.FindIn(std::string_view(text).substr(0, cut)),
                          std::string_view::npos)
                    << needle << " lead " << lead << " cut " << cut;
        }
    }
}

// The first entry from the start on whose shown text holds the needle, one
// text at a time.
std::optional<EntryRef> WalkedHit(const GxtDocument& doc, int firstTable, int resume,
                                  std::string_view needle, const TextSettings& settings) {
    SearchedText searched(settings);
    for (std::size_t t = firstTable; t < doc.Tables.size(); ++t, resume = 0)
        for (std::size_t k = resume; k < doc.Tables[t].Keys().size(); ++k)
            if (std::string(searched(doc.Tables[t].Key(k).Text())).find(needle) !=
                std::string::npos)
                return EntryRef{static_cast<int>(t), static_cast<int>(k)};
    return std::nullopt;
}

// The document as a file of its version holds it, read back: 8-bit texts
// then lie in key order with a terminator between them, 16-bit texts
// narrowed end to end.
GxtDocument ReadBack(GxtDocument doc) {
    const std::string bytes = SerializeGxt(doc);
    GxtDocument read;
    ParseGxt(read, bytes);
    return read;
}

TEST(FindStringLayoutTest, AgreesWithAWalkOverTheEntriesWhereverTheTextsLie) {
    const FontMapTable map = MapWithRepeatedLetters();
    std::mt19937 random(17);
    for (int round = 0; round < 400; ++round) {
        const std::uint32_t version = round % 2 ? kGxtVersionIV : kGxtVersionSA;
        std::vector<TTable> tables;
        for (int t = random() % 4; t >= 0; --t) {
            std::vector<testing::EntrySpec> entries;
            for (std::uint32_t k = random() % 30; k > 0; --k)
                entries.push_back({k, RandomStored(random, 12)});
            tables.push_back(testing::MakeTable("T" + std::to_string(t), entries));
        }
        GxtDocument doc = testing::MakeDocument(version, tables);
        if (round % 3 == 0) doc = ReadBack(std::move(doc));
        // Texts out of key order, shared, or appended by edits elsewhere.
        for (TTable& table : doc.Tables)
            for (std::size_t k = 0; k < table.Keys().size(); ++k) {
                if (random() % 6 == 0) table.SetText(k, RandomStored(random, 12));
                if (random() % 8 == 0) table.ShareText(k, random() % table.Keys().size());
            }
        for (const bool decoding : {true, false}) {
            const TextSettings settings{decoding, version == kGxtVersionSA, &map};
            for (int query = 0; query < 6; ++query) {
                const std::string needle = RandomNeedle(random);
                const int firstTable = static_cast<int>(random() % (doc.Tables.size() + 1));
                const int resume = static_cast<int>(random() % 20);
                const auto hit = FindString(doc, firstTable, resume, needle, settings);
                const auto expected = WalkedHit(doc, firstTable, resume, needle, settings);
                ASSERT_EQ(hit.has_value(), expected.has_value())
                    << "round " << round << " needle " << needle << " from " << firstTable << "/"
                    << resume;
                if (!hit) continue;
                ASSERT_EQ(hit->Entry, *expected) << "round " << round << " needle " << needle;
                ASSERT_EQ(hit->ResumeIndex, expected->Key + 1);
            }
        }
    }
}

// A document large enough to be searched on several threads, its entries
// numbered in table/key order. Every text but the hits ends its run of
// letters so that the needle shows across two neighbouring texts, in the
// file of either version, without being in either of them.
class LargeFindStringTest : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    static constexpr std::size_t kTableSizes[] = {3000, 0, 50000, 7, 12000};
    static constexpr std::string_view kNeedle = "no such";

    static std::size_t Number(std::size_t table, std::size_t key) {
        std::size_t number = key;
        for (std::size_t t = 0; t < table; ++t) number += kTableSizes[t];
        return number;
    }
    static EntryRef EntryNumbered(std::size_t number) {
        int table = 0;
        for (; number >= kTableSizes[table]; ++table) number -= kTableSizes[table];
        return {table, static_cast<int>(number)};
    }

    GxtDocument DocumentWithHitsAt(const std::set<std::size_t>& hits) const {
        GxtDocument doc;
        doc.GxtVersion = GetParam();
        std::size_t number = 0;
        for (const std::size_t size : kTableSizes) {
            TTable& table = doc.Tables.emplace_back();
            for (std::uint32_t k = 0; k < size; ++k, ++number)
                table.AddKey(k, hits.count(number) ? "x no such x"
                                : k % 2            ? "such ab no"
                                                   : "such ab no ");
        }
        return ReadBack(std::move(doc));
    }
};

TEST_P(LargeFindStringTest, TheFirstHitFromTheStartWinsWhateverPieceHoldsIt) {
    constexpr std::size_t piece = kFindStringPiece;
    const std::size_t last = Number(5, 0) - 1;
    const std::size_t resumed =
        Number(2, 10000);  // the first entry searched when resuming at key 10000
    struct Case {
        const char* what;
        std::set<std::size_t> hits;
        std::size_t table, resume;
        std::optional<std::size_t> expected;
    } cases[] = {
        {"the first entry", {0, 5}, 0, 0, 0},
        {"the very last entry", {last}, 0, 0, last},
        {"no hit", {}, 0, 0, std::nullopt},
        {"the last entry of the first piece", {piece - 1, piece}, 0, 0, piece - 1},
        {"the first entry of the second piece", {piece, piece + 1, 9000}, 0, 0, piece},
        {"a later piece", {3 * piece - 1, 3 * piece, 50000}, 0, 0, 3 * piece - 1},
        {"hits in many pieces", {60000, 30000, 20000, 64000}, 0, 0, 20000},
        {"resuming in the large table skips the hits before",
         {resumed - 1, resumed + piece, last},
         2,
         10000,
         resumed + piece},
        {"resuming at the entry of a hit", {resumed, resumed + 1}, 2, 10000, resumed},
        {"resuming past a table's end moves on to the next table",
         {100, Number(2, 0)},
         0,
         5000,
         Number(2, 0)},
        {"starting at a later table", {10, Number(3, 5), last}, 3, 0, Number(3, 5)},
    };
    const FontMapTable map;
    const TextSettings settings{true, GetParam() == kGxtVersionSA, &map};
    for (const Case& c : cases) {
        const GxtDocument doc = DocumentWithHitsAt(c.hits);
        const auto hit = FindString(doc, static_cast<int>(c.table), static_cast<int>(c.resume),
                                    kNeedle, settings);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->Entry, EntryNumbered(*c.expected)) << c.what;
        EXPECT_EQ(hit->ResumeIndex, hit->Entry.Key + 1) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, LargeFindStringTest,
                         ::testing::Values(kGxtVersionSA, kGxtVersionIV));

}  // namespace
}  // namespace korvat
