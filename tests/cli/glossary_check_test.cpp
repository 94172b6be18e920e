// korvat-gxt check --glossary: the glossary kind's lines, and a glossary
// file that cannot be read.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {
namespace {

std::filesystem::path Write(const TempFolder& folder, const std::string& name, GxtDocument doc) {
    const auto path = folder / name;
    WriteGxt(doc, path, false);
    return path;
}

// Entry 01 holds the Cyrillic rendering of "Ryder" and passes. Entry 02 has "Ryder" in the
// original but no such rendering, so it gives the one finding.
TEST(GlossaryCheck, ATermWithoutItsRenderingIsAFindingWithTheTermAsDetail) {
    TempFolder folder;
    const auto original =
        Write(folder, "american.gxt",
              MakeDocument({MakeTable("MAIN", {{0x1, "Meet Ryder."}, {0x2, "Ryder and Sweet."}})}));
    // Windows-1251: "Райдер." and "Райдер, Свит."
    const auto translation = Write(
        folder, "russian.gxt",
        MakeDocument({MakeTable(
            "MAIN", {{0x1, "\xD0\xE0\xE9\xE4\xE5\xF0."}, {0x2, "\xC4\xE6\xE5\xE9 \xE8 Sweet."}})}));
    // A bar separates renderings that are equally accepted: "Sweet" left in Latin letters in entry
    // 02 is therefore no finding.
    const auto glossary = folder.Put(
        "glossary.csv",
        "english,russian,note\nRyder,\xD0\xA0\xD0\xB0\xD0\xB9\xD0\xB4\xD0\xB5\xD1\x80,\nSweet,"
        "\xD0\xA1\xD0\xB2\xD0\xB8\xD1\x82|Sweet\n");
    // Two other kinds of check are turned off so that the output holds the glossary's line alone.
    const auto run = RunCompanion({"check", ToUtf8(original), ToUtf8(translation), "--glossary",
                                   ToUtf8(glossary), "--disable", "ending,spaces"});
    // Findings do not change the exit status; 1 is kept for files that cannot be read.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t02\tglossary\tRyder\n");
    EXPECT_EQ(run.Err, "1 findings\n");

    // Disabling the kind silences it even with a glossary given.
    const auto without = RunCompanion({"check", ToUtf8(original), ToUtf8(translation), "--glossary",
                                       ToUtf8(glossary), "--disable", "ending,spaces,glossary"});
    EXPECT_EQ(without.Out, "");
    const auto missing = RunCompanion({"check", ToUtf8(original), ToUtf8(translation), "--glossary",
                                       ToUtf8(folder / "none.csv")});
    EXPECT_EQ(missing.ExitCode, 1);
    const auto bad = RunCompanion({"check", ToUtf8(original), ToUtf8(translation), "--glossary",
                                   ToUtf8(folder.Put("bad.csv", "english,russian\nRyder\n"))});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_NE(bad.Err.find("Line 2 of"), std::string::npos) << bad.Err;
}

}  // namespace
}  // namespace korvat::testing
