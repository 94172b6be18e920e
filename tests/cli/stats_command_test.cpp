// korvat-gxt stats, and the entry states both stats and check read from the
// translation's project file.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "interchange/project_file.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {
namespace {

// Runs stats and check through the companion on a small original and its translation, and compares
// what they print with counts worked out by hand. The fixture writes both files anew for each
// test, so states kept by one test do not reach another. KeepStates has to run before the
// companion, which reads the states from disk.
std::filesystem::path Write(const TempFolder& folder, const std::string& name, GxtDocument doc) {
    const auto path = folder / name;
    WriteGxt(doc, path, false);
    return path;
}

class StatsCommand : public ::testing::Test {
  protected:
    StatsCommand() {
        original_ = Write(folder_, "american.gxt",
                          MakeDocument({MakeTable("MAIN", {{0x1, "Go home ~n~now"},
                                                           {0x2, "~r~Run!"},
                                                           {0x3, "Stop"},
                                                           {0x4, "CJ"},
                                                           {0x5, "Hide"}}),
                                        MakeTable("AUD", {{0x9, "Bang bang"}})}));
        // Entries 0x2 and 0x3 differ from the original, while 0x1, 0x4 and 0x5 repeat it; without
        // states that makes 2 translated and 3 untranslated in MAIN.
        translation_ = Write(
            folder_, "russian.gxt",
            MakeDocument({MakeTable("MAIN", {{0x1, "Go home ~n~now"},
                                             {0x2, "~r~Beg!"},
                                             {0x3, "Stoj"},
                                             {0x4, "CJ"},
                                             {0x5, "Hide"}}),
                          MakeTable("AUD", {{0x9, "Bang bang"}}), MakeTable("NEW", {{0x7, "x"}})}));
    }
    // Entries 0x1 and 0x2 get no state, so they are still judged by comparing their texts.
    void KeepStates() {
        EntryStates states;
        states.Set({"MAIN", 0x3, 1}, EntryRecord{EntryState::NeedsReview, {}, {}, {}});
        states.Set({"MAIN", 0x4, 1}, EntryRecord{EntryState::KeepOriginal, {}, {}, {}});
        states.Set({"MAIN", 0x5, 1}, EntryRecord{EntryState::NotForTranslation, {}, {}, {}});
        WriteProjectFile(translation_, states);
    }

    TempFolder folder_;
    std::filesystem::path original_, translation_;
};

TEST_F(StatsCommand, EachTableThenTheTotalCountingWordsWithoutTokens) {
    const auto run = RunCompanion({"stats", ToUtf8(original_), ToUtf8(translation_)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "TABLE\tENTRIES\tTRANSLATED\tREVIEW\tUNTRANSLATED\tWORDS\tCHARACTERS\n"
              "MAIN\t5\t2\t0\t3\t5\t17\n"  // "Go home now", "CJ", "Hide": 11 + 2 + 4
              "AUD\t1\t0\t0\t1\t2\t9\n"
              "NEW\t1\t1\t0\t0\t0\t0\n"  // not in the original: nothing to translate
              "TOTAL\t7\t3\t0\t4\t7\t26\n");
    EXPECT_EQ(RunCompanion({"stats", ToUtf8(original_)}).ExitCode, 2);
}

TEST_F(StatsCommand, StatesFromTheProjectFileServeStatsAndCheckAlike) {
    KeepStates();
    const auto stats = RunCompanion({"stats", ToUtf8(original_), ToUtf8(translation_)});
    ASSERT_EQ(stats.ExitCode, 0) << stats.Err;
    // Kept as the original: translated; not for translation: an entry, no more.
    EXPECT_NE(stats.Out.find("\nMAIN\t5\t2\t1\t1\t3\t11\n"), std::string::npos) << stats.Out;
    const auto check = RunCompanion({"check", ToUtf8(original_), ToUtf8(translation_),
                                     "--disable=missing-table,extra-table,tokens"});
    // Only 0x1 remains for MAIN: the entry awaiting review is not reported as untranslated, nor
    // are the two whose unchanged text is intended. AUD has no states, so its repeated text is
    // still reported.
    EXPECT_EQ(check.Out, "MAIN\t01\tuntranslated\nAUD\t09\tuntranslated\n");
}

}  // namespace
}  // namespace korvat::testing
