// The import of many files at once gives exactly what importing them one
// after the other gives, with many files and a large table: the same texts
// in every entry, the same outcomes in the same order, a later file for a
// table winning over an earlier one.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "interchange/import_files.h"
#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::EntrySpec;
using testing::MakeDocument;
using testing::MakeTable;
using testing::Texts;

const TextSettings kPlain{false, true, nullptr};

constexpr int kSmallTables = 40;
constexpr int kSmallEntries = 20;
constexpr int kBigEntries = 42000;
constexpr int kSmallFiles = 600;

std::string Line(std::uint32_t hash, const std::string& text) {
    return TxtKeyField(hash) + " || " + text + "\r\n";
}

GxtDocument ManyTables() {
    std::vector<TTable> tables;
    std::vector<EntrySpec> big;
    for (int k = 0; k < kBigEntries; ++k)
        big.push_back({static_cast<std::uint32_t>(0x10000 + 2 * k), "big"});
    tables.push_back(MakeTable("BIG", big));
    for (int t = 0; t < kSmallTables; ++t) {
        std::vector<EntrySpec> entries;
        // Two entries of each hash: a line gives its text to both.
        for (int k = 0; k < kSmallEntries; ++k)
            entries.push_back({static_cast<std::uint32_t>(0x100 + k / 2), "old"});
        tables.push_back(MakeTable("T" + std::to_string(t), entries));
    }
    // Entries out of hash order, found through an index.
    tables.push_back(MakeTable("MIXED", {{0x30, "c"}, {0x10, "a"}, {0x20, "b"}, {0x10, "a2"}}));
    return MakeDocument(std::move(tables));
}

// Each small table gets many files, each in a folder of its own and each
// with other texts for some of its entries; the big table one long file.
std::vector<ImportRequest> ManyFiles(const testing::TempFolder& folder) {
    std::vector<ImportRequest> requests;
    for (int f = 0; f < kSmallFiles; ++f) {
        if (f == kSmallFiles / 3) {
            std::string bytes;
            // The first keys last, so that their entries are searched for.
            for (int k = 2; k < kBigEntries; ++k)
                bytes += Line(0x10000 + 2 * k, "new " + std::to_string(k));
            bytes += Line(0x10000 + 2, "new 1") + Line(0x10000, "new 0");
            requests.push_back({folder.Put("big.txt", bytes)});
            requests.push_back({folder.Put(
                "mixed.txt", Line(0x10, "one") + Line(0x30, "three") + Line(0x10, "again"))});
        }
        const std::string sub = std::to_string(f);
        std::filesystem::create_directory(folder / sub);
        std::string bytes;
        for (int k = f % 3; k < kSmallEntries / 2; k += 2)
            bytes += Line(0x100 + k, "file " + sub + " key " + std::to_string(k));
        requests.push_back(
            {folder.Put(sub + "/T" + std::to_string(f % kSmallTables) + ".txt", bytes)});
    }
    return requests;
}

// The outcomes of ImportTextFile of each file in turn, up to the first that fails.
std::vector<ImportOutcome> OneAfterTheOther(GxtDocument& doc,
                                            std::span<const ImportRequest> requests) {
    std::vector<ImportOutcome> outcomes;
    for (const ImportRequest& request : requests) {
        outcomes.push_back(ImportTextFile(doc, request.File, request.Format, kPlain));
        if (outcomes.back().Status != ImportStatus::Applied) break;
    }
    return outcomes;
}

void ExpectSameImport(const GxtDocument& many, const std::vector<ImportOutcome>& manyOutcomes,
                      const GxtDocument& single, const std::vector<ImportOutcome>& singleOutcomes) {
    ASSERT_EQ(manyOutcomes.size(), singleOutcomes.size());
    for (std::size_t i = 0; i < manyOutcomes.size(); ++i) {
        EXPECT_EQ(manyOutcomes[i].Status, singleOutcomes[i].Status) << "file " << i;
        EXPECT_EQ(manyOutcomes[i].TableIndex, singleOutcomes[i].TableIndex) << "file " << i;
        EXPECT_EQ(manyOutcomes[i].Replaced, singleOutcomes[i].Replaced) << "file " << i;
        EXPECT_EQ(manyOutcomes[i].Message, singleOutcomes[i].Message) << "file " << i;
    }
    ASSERT_EQ(many.Tables.size(), single.Tables.size());
    for (std::size_t t = 0; t < many.Tables.size(); ++t)
        EXPECT_EQ(Texts(many.Tables[t]), Texts(single.Tables[t])) << TableName(many.Tables[t]);
}

TEST(ImportMany, GivesWhatOneFileAfterTheOtherGives) {
    const testing::TempFolder folder;
    const std::vector<ImportRequest> requests = ManyFiles(folder);
    GxtDocument many = ManyTables();
    GxtDocument single = ManyTables();
    const std::vector<ImportOutcome> manyOutcomes = ImportTextFiles(many, requests, kPlain);
    const std::vector<ImportOutcome> singleOutcomes = OneAfterTheOther(single, requests);
    ASSERT_EQ(manyOutcomes.size(), requests.size());
    ExpectSameImport(many, manyOutcomes, single, singleOutcomes);
    // What the comparison relies on: the files changed texts, and the last file of a table won.
    EXPECT_EQ(many.Tables[0].Key(0).Text(), "new 0");
    EXPECT_EQ(many.Tables[0].Key(kBigEntries - 1).Text(), "new " + std::to_string(kBigEntries - 1));
    EXPECT_EQ(Texts(many.Tables.back()),
              (std::vector<std::string>{"three", "again", "b", "again"}));
    const std::string last = std::to_string(kSmallFiles - 1);
    EXPECT_EQ(
        many.Tables[1 + (kSmallFiles - 1) % kSmallTables].Key(2 * ((kSmallFiles - 1) % 3)).Text(),
        "file " + last + " key " + std::to_string((kSmallFiles - 1) % 3));
}

TEST(ImportMany, StopsAtTheFirstFailureAsOneAfterTheOtherDoes) {
    const testing::TempFolder folder;
    std::vector<ImportRequest> requests = ManyFiles(folder);
    const std::size_t failing = requests.size() / 2;
    requests.insert(requests.begin() + static_cast<std::ptrdiff_t>(failing),
                    {folder.Put("NOPE.txt", Line(0x100, "x"))});
    GxtDocument many = ManyTables();
    GxtDocument single = ManyTables();
    const std::vector<ImportOutcome> manyOutcomes = ImportTextFiles(many, requests, kPlain);
    const std::vector<ImportOutcome> singleOutcomes = OneAfterTheOther(single, requests);
    ASSERT_EQ(manyOutcomes.size(), failing + 1);
    EXPECT_EQ(manyOutcomes.back().Status, ImportStatus::NoSuchTable);
    ExpectSameImport(many, manyOutcomes, single, singleOutcomes);
}

}  // namespace
}  // namespace korvat
