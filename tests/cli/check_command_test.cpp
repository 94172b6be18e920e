// korvat-gxt check: its lines, the count on standard error and exit codes.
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

TEST(CheckCommand, PrintsOneTabbedLinePerFindingAndTheCountLast) {
    TempFolder folder;
    const auto original = Write(
        folder, "american.gxt",
        MakeDocument({MakeTable("MAIN", {{0x0A, "Hello"}, {0x1F00, "~r~Run"}, {0x2B, "Gone"}}),
                      MakeTable("AUD", {{0x1, "x"}})}));
    const auto translation = Write(
        folder, "russian.gxt",
        MakeDocument({MakeTable("MAIN", {{0x0A, "Hello"}, {0x1F00, "~g~Beg ~g~"}, {0xC0, "new~"}}),
                      MakeTable("EXTRA", {{0x2, "y"}})}));
    const auto run = RunCompanion({"check", ToUtf8(original), ToUtf8(translation)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "MAIN\t0A\tuntranslated\n"
              "MAIN\t2B\tmissing\n"
              "MAIN\tC0\textra\n"
              "MAIN\t1F00\ttokens\tmissing ~r~; extra ~g~ ~g~\n"
              "EXTRA\t-\textra-table\n"
              "AUD\t-\tmissing-table\n");
    EXPECT_EQ(run.Err, "6 findings\n");

    const auto same = RunCompanion({"check", ToUtf8(translation), ToUtf8(translation)});
    EXPECT_EQ(same.ExitCode, 0);
    EXPECT_EQ(same.Out,
              "MAIN\t0A\tuntranslated\nMAIN\tC0\tuntranslated\nMAIN\t1F00\tuntranslated\nEXTRA\t02"
              "\tuntranslated\n");
    EXPECT_EQ(same.Err, "4 findings\n");
}

// A file cut short is checked as read, but the result misses what was cut:
// a warning, and exit status 1.
TEST(CheckCommand, AFileCutShortIsAWarningAndExitStatusOne) {
    TempFolder folder;
    GxtDocument doc =
        MakeDocument({MakeTable("MAIN", {{0x1, "Hello"}}), MakeTable("AUD", {{0x2, "Loud!"}})});
    const auto whole = Write(folder, "whole.gxt", doc);
    const std::string bytes = SerializeGxt(doc);
    const auto cut = folder.Put("cut.gxt", bytes.substr(0, bytes.size() - 3));
    for (const auto& [original, translation] : {std::pair{cut, whole}, std::pair{whole, cut}}) {
        const auto run = RunCompanion({"check", ToUtf8(original), ToUtf8(translation)});
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_NE(run.Err.find("warning: " + ToUtf8(cut) + ": the file is cut short in table 2"),
                  std::string::npos)
            << run.Err;
        EXPECT_NE(run.Out.find("MAIN\t01\tuntranslated\n"), std::string::npos) << run.Out;
    }
}

TEST(CheckCommand, UnreadableFilesExitWithOneAndUsageErrorsWithTwo) {
    TempFolder folder;
    const auto good = Write(folder, "good.gxt", MakeDocument({MakeTable("MAIN", {{0x1, "x"}})}));
    const auto missing = RunCompanion({"check", ToUtf8(good), ToUtf8(folder / "none.gxt")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Out, "");
    const auto rejected =
        RunCompanion({"check", ToUtf8(folder.Put("bad.gxt", "TABX")), ToUtf8(good)});
    EXPECT_EQ(rejected.ExitCode, 1);
    EXPECT_EQ(RunCompanion({"check", ToUtf8(good)}).ExitCode, 2);
    EXPECT_EQ(RunCompanion({"check", ToUtf8(good), ToUtf8(good), ToUtf8(good)}).ExitCode, 2);
}

}  // namespace
}  // namespace korvat::testing
