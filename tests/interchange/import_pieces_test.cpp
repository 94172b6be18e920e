// A large import file is split, planned and stored in pieces on several
// threads; the plan must be exactly the one that planning the whole file at
// once gives, wherever the pieces' bounds fall.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "interchange/import_plan.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::EntrySpec;
using testing::MakeTable;
using testing::Texts;

constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

// Decoding on, so that storing changes bytes and a piece left unstored shows.
const FontMapTable kDefaultMap;
const TextSettings kDecoding{true, true, &kDefaultMap};

// Two entries share every fifth hash; `shuffled` puts the table out of hash
// order, so that its entries are found through an index.
TTable TableOf(int count, bool shuffled) {
    std::vector<EntrySpec> entries;
    for (int k = 0; k < count; ++k) {
        const int at = shuffled ? (k * 7) % count : k;
        entries.push_back({static_cast<std::uint32_t>(0x2000 + at), "old"});
        if (at % 5 == 0) entries.push_back({static_cast<std::uint32_t>(0x2000 + at), "old twin"});
    }
    return MakeTable("BIG", entries);
}

// Lines of every kind: CR LF and LF endings, a CR inside a line, blanks
// around the fields, keys that match nothing, lines without "||", empty
// lines, keys repeated near and far (a later line wins), texts with
// Cyrillic letters, and a last line without its line feed.
std::string FileBytes(int count) {
    std::string bytes;
    for (int k = 0; k < count; ++k) {
        const std::string key = TxtKeyField(static_cast<std::uint32_t>(0x2000 + k));
        const std::string text = "text \xEF\xF0\xE8 " + std::to_string(k);
        switch (k % 9) {
            case 0:
                bytes += key + " || " + text + "\r\n";
                break;
            case 1:
                bytes += "  " + key + "\t||  " + text + "  \n";
                break;
            case 2:
                bytes += key + " || " + text + "\rmore\r\n";
                break;
            case 3:
                bytes += "FFFFFF || unmatched\r\n" + key + "||" + text + "\r\n";
                break;
            case 4:
                bytes += "no bars here\r\n\r\n" + key + " || " + text + "\n";
                break;
            case 5:
                bytes += key + " || first\r\n" + key + " || " + text + "\r\n";
                break;
            case 6:
                bytes += key + " ||   \r\n";
                break;  // an empty text
            case 7:
                bytes +=
                    key + " || " + text + "\r\n" + TxtKeyField(0x2000 + k / 2) + " || again\r\n";
                break;
            default:
                bytes += "zz || " + text + "\r\n" + key + " || " + text + "\r\n";
                break;
        }
    }
    return bytes + TxtKeyField(0x2000) + " || the very last";
}

void ExpectSamePlan(const ImportPlan& pieces, const ImportPlan& whole, std::size_t pieceBytes) {
    EXPECT_EQ(pieces.Bytes, whole.Bytes) << "pieces of " << pieceBytes;
    EXPECT_EQ(pieces.Entries, whole.Entries) << "pieces of " << pieceBytes;
    EXPECT_EQ(pieces.TextBytes, whole.TextBytes) << "pieces of " << pieceBytes;
    ASSERT_EQ(pieces.Texts.size(), whole.Texts.size()) << "pieces of " << pieceBytes;
    for (std::size_t t = 0; t < whole.Texts.size(); ++t) {
        const PlannedText& a = pieces.Texts[t];
        const PlannedText& b = whole.Texts[t];
        EXPECT_TRUE(a.Start == b.Start && a.Length == b.Length && a.FirstEntry == b.FirstEntry &&
                    a.EntryCount == b.EntryCount)
            << "text " << t << ", pieces of " << pieceBytes;
    }
}

TEST(ImportPieces, GiveThePlanOfTheWholeFileWhereverTheyAreCut) {
    constexpr int kCount = 3000;
    const std::string bytes = FileBytes(kCount);
    for (const bool shuffled : {false, true}) {
        const TTable table = TableOf(kCount, shuffled);
        const ImportPlan whole =
            PlanImportFile(table, std::string(bytes), ExchangeFormat::Txt, kDecoding, kWhole);
        // What the comparison relies on: lines matched, and entries shared a text.
        ASSERT_GT(whole.Texts.size(), static_cast<std::size_t>(kCount));
        ASSERT_GT(whole.Entries.size(), whole.Texts.size());
        // Bounds inside CR LF, inside a line, at every line, and a piece per thread.
        for (const std::size_t pieceBytes :
             {std::size_t{1}, std::size_t{2}, std::size_t{17}, std::size_t{1000}, bytes.size() / 7,
              bytes.size() - 1, bytes.size()}) {
            ExpectSamePlan(PlanImportFile(table, std::string(bytes), ExchangeFormat::Txt, kDecoding,
                                          pieceBytes),
                           whole, pieceBytes);
        }
    }
}

TEST(ImportPieces, ApplyAsTheWholeFileDoes) {
    constexpr int kCount = 2000;
    const std::string bytes = FileBytes(kCount);
    TTable inPieces = TableOf(kCount, true);
    TTable atOnce = inPieces;
    const int replaced = ApplyImportPlan(
        inPieces, PlanImportFile(inPieces, std::string(bytes), ExchangeFormat::Txt, kDecoding, 64));
    EXPECT_EQ(replaced,
              ApplyImportPlan(atOnce, PlanImportFile(atOnce, std::string(bytes),
                                                     ExchangeFormat::Txt, kDecoding, kWhole)));
    EXPECT_EQ(Texts(inPieces), Texts(atOnce));
    // The later line won within a piece and across pieces.
    EXPECT_EQ(inPieces.Key(0).Text(), "the very last");
    EXPECT_NE(Texts(inPieces), Texts(TableOf(kCount, true)));
}

}  // namespace
}  // namespace korvat
