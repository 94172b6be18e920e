// korvat-gxt update: its lines, the counts on standard error, what it writes
// and when it writes nothing.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "interchange/project_file.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {
namespace {

std::filesystem::path Write(const TempFolder& folder, const std::string& name, GxtDocument doc) {
    const auto path = folder / name;
    WriteGxt(doc, path, false);
    return path;
}

// Reads the file back from disk, so the checks see what was really written. A table index past the
// end throws from at().
std::vector<std::string> TextsOf(const std::filesystem::path& file, std::size_t table) {
    GxtDocument doc;
    EXPECT_TRUE(ReadGxt(doc, file).Accepted);
    return Texts(doc.Tables.at(table));
}

// Three files that put one entry in each case of an update. In MAIN, 0A is translated and its
// original changes, 0B still equals the old original, 0C is translated and its original stays, 0D
// is missing from the new original and 1F0 exists just there. The table GONE is missing from the
// new original as a whole.
struct Files {
    TempFolder Folder;
    std::filesystem::path Translation, Previous, New;
    Files() {
        Translation = Write(
            Folder, "russian.gxt",
            MakeDocument(
                {MakeTable("MAIN",
                           {{0x0A, "Privet"}, {0x0B, "Bye"}, {0x0C, "Mir"}, {0x0D, "Staroe"}}),
                 MakeTable("GONE", {{0x01, "Net"}})}));
        Previous =
            Write(Folder, "american-1.0.gxt",
                  MakeDocument(
                      {MakeTable("MAIN",
                                 {{0x0A, "Hello"}, {0x0B, "Bye"}, {0x0C, "World"}, {0x0D, "Old"}}),
                       MakeTable("GONE", {{0x01, "No"}})}));
        New = Write(
            Folder, "american-1.1.gxt",
            MakeDocument({MakeTable(
                "MAIN",
                {{0x0A, "Hello there"}, {0x0B, "Good bye"}, {0x0C, "World"}, {0x1F0, "Fresh"}})}));
    }
};

TEST(UpdateCommand, ListsEachEntryAndWritesTheResultWithItsProjectFile) {
    Files files;
    const auto out = files.Folder / "russian-1.1.gxt";
    const auto run =
        RunCompanion({"update", ToUtf8(files.Translation), "--original", ToUtf8(files.New),
                      "--previous", ToUtf8(files.Previous), "--out", ToUtf8(out)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Unchanged entries are not listed. Hashes are in hex with at least two digits, and the entry
    // of the vanished table comes after those of MAIN.
    EXPECT_EQ(run.Out,
              "MAIN\t0A\tchanged\n"
              "MAIN\t0D\tobsolete\n"
              "MAIN\t1F0\tnew\n"
              "GONE\t01\tobsolete\n");
    // The two unchanged are 0B and 0C. 0B counts here although its text is replaced, because it
    // was never translated.
    EXPECT_EQ(run.Err, "1 new, 1 changed, 2 obsolete, 2 unchanged\n");
    // 0A keeps its translation, 0B takes the new original's text, and 1F0 comes in with the
    // original text. 0D is gone from the table.
    EXPECT_EQ(TextsOf(out, 0), (std::vector<std::string>{"Privet", "Good bye", "Mir", "Fresh"}));
    const EntryStates states = ReadProjectFile(out);
    EXPECT_EQ(states.StateOf({"MAIN", 0x0A}), korvat::EntryState::NeedsReview);
    // The translation of a dropped entry is not lost: it stays in the project file under its old
    // address.
    EXPECT_EQ(states.Obsolete().at({"GONE", 0x01}), "Net");
    // With --out the project file goes beside the result, and the input gets none.
    EXPECT_FALSE(std::filesystem::exists(ProjectFilePath(files.Translation)));

    // Again with the same new original and no previous one.
    const auto again =
        RunCompanion({"update", ToUtf8(out), "--original", ToUtf8(files.New), "--bak"});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    // 0A is listed again although no previous original is given, because the project file still
    // marks it as needing review.
    EXPECT_EQ(again.Out, "MAIN\t0A\tchanged\n");
    EXPECT_EQ(again.Err, "0 new, 1 changed, 0 obsolete, 3 unchanged\n");
    // Without --out the input itself is rewritten, and --bak keeps its former content with the
    // extension replaced by .bak.
    EXPECT_TRUE(std::filesystem::exists(files.Folder / "russian-1.1.bak"));
    // A repeated update against the same original must leave the recorded states as they were.
    EXPECT_EQ(ReadProjectFile(out), states);
}

TEST(UpdateCommand, WritesNothingWhenAFileCannotBeUsed) {
    Files files;
    const auto iv = Write(files.Folder, "iv.gxt",
                          MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{0x0A, "Hello"}})}));
    const std::string bytes = ReadFile(files.New);
    // Dropping the last four bytes leaves a file whose start is still well formed, so the damage
    // shows at its end.
    const auto cut = files.Folder.Put("cut.gxt", bytes.substr(0, bytes.size() - 4));
    const auto badProject = files.Folder / "broken.gxt";
    std::filesystem::copy_file(files.Translation, badProject);
    // The project file is found by its name, the GXT file's name with .korvat added. Its bad state
    // stands on the fourth line, counting the blank one, which is the number the message must
    // give.
    files.Folder.Put("broken.gxt.korvat", "korvat-project 1\n\nentry MAIN/0A\nstate gone\n");
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int Exit;
        std::string Says;
    };
    // Exit code 1 stands for files that cannot be used, 2 for a command line that lacks a required
    // option.
    const Case cases[] = {
        {"another version",
         {"update", ToUtf8(files.Translation), "--original", ToUtf8(iv)},
         1,
         "they must be of one GXT version"},
        {"a previous original of another version",
         {"update", ToUtf8(files.Translation), "--original", ToUtf8(files.New), "--previous",
          ToUtf8(iv)},
         1,
         "they must be of one GXT version"},
        {"a new original cut short",
         {"update", ToUtf8(files.Translation), "--original", ToUtf8(cut)},
         1,
         "cut short"},
        {"a broken project file",
         {"update", ToUtf8(badProject), "--original", ToUtf8(files.New)},
         1,
         "broken.gxt.korvat:4: unknown state \"gone\""},
        {"no new original", {"update", ToUtf8(files.Translation)}, 2, "--original is required"},
        {"a missing file",
         {"update", ToUtf8(files.Folder / "none.gxt"), "--original", ToUtf8(files.New)},
         1,
         "none.gxt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The whole folder is compared before and after, so a leftover temporary, backup or
        // project file fails the test as much as a changed input does.
        const FolderSnapshot before = TakeSnapshot(files.Folder.Path());
        const auto run = RunCompanion(c.Args);
        EXPECT_EQ(run.ExitCode, c.Exit);
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        const FolderSnapshot after = TakeSnapshot(files.Folder.Path());
        EXPECT_EQ(after, before) << DescribeDifference(before, after);
    }
}

}  // namespace
}  // namespace korvat::testing
