// korvat-gxt fill-identical: its lines, the counts, the file it writes, and
// its exit statuses.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "interchange/project_file.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {
namespace {

std::filesystem::path Write(const TempFolder& folder, const std::string& name, GxtDocument doc) {
    const auto path = folder / name;
    WriteGxt(doc, path, false);
    return path;
}

// A function that returns a value cannot use ASSERT, so a rejected file is recorded as a failure
// and the code goes on; at() then throws if the table is not there.
std::vector<std::string> TextsOf(const std::filesystem::path& file, std::size_t table) {
    GxtDocument doc;
    EXPECT_TRUE(ReadGxt(doc, file).Accepted);
    return Texts(doc.Tables.at(table));
}

// MAIN is untranslated and MIS is translated. "Go" has one rendering in MIS, "Idi", so it can be
// filled; "Run" has two, "Beg" and "Begi", so it cannot. The 20 and 0A entries stand out of hash
// order on purpose for the order checks below.
struct Pair {
    TempFolder folder;
    std::filesystem::path original;
    std::filesystem::path translation;
    Pair() {
        original =
            Write(folder, "american.gxt",
                  MakeDocument({MakeTable("MAIN", {{0x20, "Go"}, {0x0A, "Go"}, {0x30, "Run"}}),
                                MakeTable("MIS", {{0x01, "Go"}, {0x02, "Run"}, {0x03, "Run"}})}));
        translation =
            Write(folder, "russian.gxt",
                  MakeDocument({MakeTable("MAIN", {{0x20, "Go"}, {0x0A, "Go"}, {0x30, "Run"}}),
                                MakeTable("MIS", {{0x01, "Idi"}, {0x02, "Beg"}, {0x03, "Begi"}})}));
    }
};

// Entries 0A and 20 both hold "Go" and get "Idi"; entry 30 keeps "Run" because its two renderings
// disagree. An ambiguous entry is reported but does not make the command fail.
TEST(FillIdenticalCommand, FillsWhatAllAgreeOnAndListsTheRestAmbiguous) {
    Pair pair;
    const auto out = pair.folder / "filled.gxt";
    const auto before = files::ReadWholeFile(pair.translation);
    const auto run = RunCompanion(
        {"fill-identical", ToUtf8(pair.original), ToUtf8(pair.translation), "--out", ToUtf8(out)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // By hash within a table: 0A before 20.
    EXPECT_EQ(run.Out, "MAIN\t0A\tfilled\nMAIN\t20\tfilled\nMAIN\t30\tambiguous\n");
    EXPECT_EQ(run.Err, "2 filled, 1 ambiguous\n");
    EXPECT_EQ(TextsOf(out, 0), (std::vector<std::string>{"Idi", "Idi", "Run"}));
    EXPECT_EQ(files::ReadWholeFile(pair.translation), before);  // --out leaves it alone
}

TEST(FillIdenticalCommand, WritesInPlaceWithABackupWhenAsked) {
    Pair pair;
    const auto before = files::ReadWholeFile(pair.translation);
    // Without --out the translation itself is rewritten, so the earlier bytes must be found in the
    // backup.
    const auto run =
        RunCompanion({"fill-identical", ToUtf8(pair.original), ToUtf8(pair.translation), "--bak"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(TextsOf(pair.translation, 0), (std::vector<std::string>{"Idi", "Idi", "Run"}));
    EXPECT_EQ(files::ReadWholeFile(BackupPath(pair.translation)), before);
}

TEST(FillIdenticalCommand, AnEntryTheProjectFileKeepsAsOriginalIsLeftAlone) {
    Pair pair;
    EntryStates states;
    EntryRecord kept;
    kept.State = EntryState::KeepOriginal;
    states.Set(EntryAddress{"MAIN", 0x0A, 1}, kept);
    // The project file is found from the translation's path; the command line below does not
    // mention it.
    WriteProjectFile(pair.translation, states);
    const auto run =
        RunCompanion({"fill-identical", ToUtf8(pair.original), ToUtf8(pair.translation)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t20\tfilled\nMAIN\t30\tambiguous\n");
    // The texts come in the table's own order, 20, 0A, 30, so the "Go" in the middle is the kept
    // entry. Its untranslated text does not make "Go" ambiguous either: entry 20 is still filled.
    EXPECT_EQ(TextsOf(pair.translation, 0), (std::vector<std::string>{"Idi", "Go", "Run"}));
}

// Status 1 stands for files that cannot be used, here a missing original and a translation that is
// no GXT file. Status 2 stands for a wrong command line: a missing operand, or options this
// command refuses.
TEST(FillIdenticalCommand, FailuresWriteNothingAndUsageErrorsExitWithTwo) {
    Pair pair;
    const auto out = pair.folder / "out.gxt";
    const auto missing = RunCompanion({"fill-identical", ToUtf8(pair.folder / "none.gxt"),
                                       ToUtf8(pair.translation), "--out", ToUtf8(out)});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Out, "");
    // Checked before the next run too, since both runs name the same output file.
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto rejected =
        RunCompanion({"fill-identical", ToUtf8(pair.original),
                      ToUtf8(pair.folder.Put("bad.gxt", "TABX")), "--out", ToUtf8(out)});
    EXPECT_EQ(rejected.ExitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(RunCompanion({"fill-identical", ToUtf8(pair.original)}).ExitCode, 2);
    EXPECT_EQ(RunCompanion({"fill-identical", ToUtf8(pair.original), ToUtf8(pair.translation),
                            "--mode", "gta"})
                  .ExitCode,
              2);
    EXPECT_EQ(
        RunCompanion({"fill-identical", ToUtf8(pair.original), ToUtf8(pair.translation), "--named"})
            .ExitCode,
        2);
}

}  // namespace
}  // namespace korvat::testing
