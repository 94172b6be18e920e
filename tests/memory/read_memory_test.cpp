// Reading stays in memory proportional to the file, whatever the file claims:
// keys that share one long text share it, and a directory that lists far more
// tables than the file holds is refused before the tables are made.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "allocation_budget.h"
#include "document/SA_GXT.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::AllocationBudget;
using testing::TempFolder;

std::string Le32(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

constexpr std::uint32_t kKeys = 131072;
constexpr std::size_t kTextBytes = std::size_t{1} << 20;

// One table whose 131,072 keys all point into one text of 1 MiB: at its start,
// or each at its own place inside it.
std::string OneLongTextFile(bool wide, bool distinctOffsets) {
    const std::size_t unit = wide ? 2 : 1;
    std::string data(kTextBytes, '\0');
    for (std::size_t i = 0; i + unit < kTextBytes; i += unit)
        data[i] = static_cast<char>('A' + i % 26);
    std::string file = Le32(wide ? kGxtVersionIV : kGxtVersionSA) + "TABL" + Le32(12) +
                       std::string("MAIN\0\0\0\0", 8) + Le32(24) + "TKEY" + Le32(8 * kKeys);
    for (std::uint32_t k = 0; k < kKeys; ++k)
        file += Le32(distinctOffsets ? static_cast<std::uint32_t>(k * unit) : 0) + Le32(k);
    return file + "TDAT" + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(ReadMemory, KeysSharingOneLongTextShareItsBytes) {
    struct Case {
        const char* what;
        bool wide;
        bool distinctOffsets;
    };
    const Case cases[] = {{"8-bit, one offset", false, false},
                          {"16-bit, one offset", true, false},
                          {"8-bit, offsets inside the text", false, true},
                          {"16-bit, offsets inside the text", true, true}};
    for (const Case& c : cases) {
        const std::string file = OneLongTextFile(c.wide, c.distinctOffsets);
        const std::size_t textLength = kTextBytes / (c.wide ? 2 : 1) - 1;
        GxtDocument doc;
        {
            AllocationBudget budget(4 * file.size());
            ASSERT_NO_THROW(ParseGxt(doc, file)) << c.what;
            EXPECT_LE(budget.Peak(), 4 * file.size()) << c.what;
        }
        const TTable& table = doc.Tables.at(0);
        ASSERT_EQ(table.KeyCount(), static_cast<std::int32_t>(kKeys)) << c.what;
        for (const std::uint32_t k : {0u, 1u, 77u, kKeys - 1}) {
            const std::size_t skipped = c.distinctOffsets ? k : 0;
            const std::string_view text = table.Key(k).Text();
            ASSERT_EQ(text.size(), textLength - skipped) << c.what << ", key " << k;
            EXPECT_EQ(text.front(), static_cast<char>('A' + (skipped * (c.wide ? 2 : 1)) % 26))
                << c.what << ", key " << k;
            // Every text ends where the first one does: the same bytes.
            EXPECT_EQ(text.data() + text.size(), table.Key(0).Text().data() + textLength) << c.what;
        }
    }
}

TEST(ReadMemory, DirectoryListingMoreTablesThanTheFileHoldsIsRefused) {
    // 200 MB of zeros (a sparse file), then a key tag: a directory of some
    // 17 million tables.
    TempFolder folder;
    const auto path = folder / "sparse.gxt";
    constexpr std::uintmax_t kSize = 200'000'000;
    {
        std::ofstream out(path, std::ios::binary);
        out << Le32(kGxtVersionSA) << "TABL" << Le32(0);
    }
    std::filesystem::resize_file(path, kSize - 8);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "TKEY" << Le32(0);
    }
    ASSERT_EQ(std::filesystem::file_size(path), kSize);
    GxtDocument doc;
    std::string error;
    {
        AllocationBudget budget(kSize + kSize / 2);
        try {
            ReadGxt(doc, path);
        } catch (const GxtError& e) {
            error = e.what();
        }
    }
    EXPECT_NE(error.find("The table directory is damaged"), std::string::npos) << error;
    EXPECT_TRUE(doc.Tables.empty());
}

}  // namespace
}  // namespace korvat
