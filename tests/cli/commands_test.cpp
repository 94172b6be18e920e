// The companion run as a program: exact bytes, output, exit codes, and what
// stays untouched when a command fails.
#include <gtest/gtest.h>

#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/errors.h"
#include "cli/commands.h"
#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "filesystem/fault_injection.h"
#include "gxt_bytes.h"
#include "tests/support/ended_process.h"
#include "transcoding/text_rule.h"

namespace korvat::testing {
namespace {

// One table MAIN: 0x11111111 "A", 0x22222222 "BC".
std::string OneTableSA(std::uint32_t directoryOffset = 24) {
    // Offset 24 is where TKEY starts: 4 bytes at the front, 8 of the TABL header and 12 of its one
    // entry. TKEY holds 16 bytes, an offset and a key for each of two entries. "A" and its zero
    // take 2 bytes, so the second text is at 2. The texts take 5 bytes, and three more zeros round
    // them up to 8.
    return Bytes()
        .U32(0x00080004)
        .Text("TABL")
        .U32(12)
        .Name8("MAIN")
        .U32(directoryOffset)
        .Text("TKEY")
        .U32(16)
        .U32(0)
        .U32(0x11111111)
        .U32(2)
        .U32(0x22222222)
        .Text("TDAT")
        .U32(8)
        .Text("A")
        .Zeros(1)
        .Text("BC")
        .Zeros(4)
        .Str();
}

std::string OneTableIV() {
    // The same table with two bytes a character: "A" and its zero take 4, so the second text is at
    // 4, and "BC" with its zero takes 6. The text data ends at 10 with no padding. Its literal has
    // zeros inside, so the length must be given or the string would stop after "A".
    return Bytes()
        .U32(0x00100004)
        .Text("TABL")
        .U32(12)
        .Name8("MAIN")
        .U32(24)
        .Text("TKEY")
        .U32(16)
        .U32(0)
        .U32(0x11111111)
        .U32(4)
        .U32(0x22222222)
        .Text("TDAT")
        .U32(10)
        .Text(std::string("A\0\0\0B\0C\0\0\0", 10))
        .Str();
}

// Two tables MAIN and AUD, one entry "AB" each.
std::string TwoTablesSA() {
    // With two directory entries of 12 bytes MAIN starts at 4 + 8 + 24 = 36. Its keys and texts
    // take 16 + 12 = 28 bytes, which puts AUD at 64. AUD repeats its name before TKEY, and its
    // offset points at that name; MAIN has no such name. "AB", its zero and one more fill 4 bytes.
    return Bytes()
        .U32(0x00080004)
        .Text("TABL")
        .U32(24)
        .Name8("MAIN")
        .U32(36)
        .Name8("AUD")
        .U32(64)
        .Text("TKEY")
        .U32(8)
        .U32(0)
        .U32(0x0BADF00D)
        .Text("TDAT")
        .U32(4)
        .Text("AB")
        .Zeros(2)
        .Name8("AUD")
        .Text("TKEY")
        .U32(8)
        .U32(0)
        .U32(0x12345678)
        .Text("TDAT")
        .U32(4)
        .Text("AB")
        .Zeros(2)
        .Str();
}

std::string TwoTablesIV() {
    // Three 16-bit units, the last one zero: 6 bytes.
    const std::string ab16("A\0B\0\0\0", 6);
    // MAIN's text data is padded from 6 bytes to 8, which puts AUD at 36 + 16 + 16 = 68. AUD is
    // the last table and keeps its 6 bytes, for 106 in all.
    return Bytes()
        .U32(0x00100004)
        .Text("TABL")
        .U32(24)
        .Name8("MAIN")
        .U32(36)
        .Name8("AUD")
        .U32(68)
        .Text("TKEY")
        .U32(8)
        .U32(0)
        .U32(0x0BADF00D)
        .Text("TDAT")
        .U32(8)
        .Text(ab16)
        .Zeros(2)
        .Name8("AUD")
        .Text("TKEY")
        .U32(8)
        .U32(0)
        .U32(0x12345678)
        .Text("TDAT")
        .U32(6)
        .Text(ab16)
        .Str();
}

TEST(CompanionTest, ResaveReproducesTheWorkedExamples) {
    const std::vector<std::pair<std::string, std::string>> examples{
        {"one table SA", OneTableSA()},
        {"one table IV", OneTableIV()},
        {"two tables SA", TwoTablesSA()},
        {"two tables IV", TwoTablesIV()}};
    // The sizes are checked first, so that a slip in the bytes above shows up as such and not as a
    // failure of resave.
    EXPECT_EQ(OneTableSA().size(), 64u);
    EXPECT_EQ(OneTableIV().size(), 66u);
    EXPECT_EQ(TwoTablesSA().size(), 100u);
    EXPECT_EQ(TwoTablesIV().size(), 106u);
    for (const auto& [what, bytes] : examples) {
        TempFolder folder;
        WriteFile(folder / "in.gxt", bytes);
        const auto resave =
            RunCompanion({"resave", ToUtf8(folder / "in.gxt"), ToUtf8(folder / "out.gxt")});
        ASSERT_EQ(resave.ExitCode, 0) << what << ": " << resave.Err;
        EXPECT_EQ(ReadFile(folder / "out.gxt"), bytes) << what;
    }
}

TEST(CompanionTest, ResaveRecomputesWhatTheFileGotWrong) {
    TempFolder folder;
    // 0x999 lies far beyond the 64 bytes of the file. The table must be found all the same, and
    // the copy must hold the true offset, 24.
    WriteFile(folder / "in.gxt", OneTableSA(0x999));
    const auto run =
        RunCompanion({"resave", ToUtf8(folder / "in.gxt"), ToUtf8(folder / "out.gxt")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadFile(folder / "out.gxt"), OneTableSA());
}

TEST(CompanionTest, InfoListsVariantTablesAndEntries) {
    TempFolder folder;
    WriteFile(folder / "two.gxt", TwoTablesIV());
    const auto run = RunCompanion({"info", ToUtf8(folder / "two.gxt")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The lines after the totals give each table's own number of entries, in the file's order.
    EXPECT_EQ(run.Out, "variant: 16-bit\ntables: 2\nentries: 2\nMAIN\t1\nAUD\t1\n");
    EXPECT_EQ(run.Err, "");
}

TEST(CompanionTest, RejectedFilesFailWithTheReadersMessage) {
    TempFolder folder;
    // A well-formed start except for the tag, which should read TABL.
    WriteFile(folder / "virus.gxt", Bytes().U32(0x00080004).Text("TABX").U32(0).Str());
    // The target exists beforehand, so a resave that opened it before reading its source would
    // leave it changed.
    WriteFile(folder / "out.gxt", "keep me");
    const auto info = RunCompanion({"info", ToUtf8(folder / "virus.gxt")});
    EXPECT_EQ(info.ExitCode, 1);
    EXPECT_NE(info.Err.find("Ваши Вирусы программа читать не будет. :)"), std::string::npos)
        << info.Err;
    const auto resave =
        RunCompanion({"resave", ToUtf8(folder / "virus.gxt"), ToUtf8(folder / "out.gxt")});
    EXPECT_EQ(resave.ExitCode, 1);
    EXPECT_EQ(ReadFile(folder / "out.gxt"), "keep me");
    const auto missing = RunCompanion({"info", ToUtf8(folder / "none.gxt")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_FALSE(missing.Err.empty());
}

TEST(CompanionTest, HashPrintsEightUpperCaseDigits) {
    const auto sa = RunCompanion({"hash", "ABC", "123456789", ""});
    ASSERT_EQ(sa.ExitCode, 0) << sa.Err;
    // These are CRC-32 values without the final inversion: the standard check value of "123456789"
    // is CBF43926, and its complement is 340BC6D9. An empty argument is hashed like any other and
    // leaves the starting value, all ones.
    EXPECT_EQ(sa.Out, "ABC\t5C7CFCB7\n123456789\t340BC6D9\n\tFFFFFFFF\n");
    const auto iv = RunCompanion({"hash", "--mode", "iv", "ABC", "abc", "A", ""});
    ASSERT_EQ(iv.ExitCode, 0) << iv.Err;
    // In this mode letter case does not matter, so ABC and abc agree. The zero of the empty string
    // is still printed with eight digits.
    EXPECT_EQ(iv.Out, "ABC\tED131F5B\nabc\tED131F5B\nA\tCA2E9442\n\t00000000\n");
}

TEST(CompanionTest, UsageErrorsExitWithTwoAndShowTheUsage) {
    // One mistake each: no command, an unknown command, no file, an unknown option, no text file
    // to import, an unknown mode, and --bak, which import takes and resave does not.
    const std::vector<std::vector<std::string>> bad{{},
                                                    {"frobnicate"},
                                                    {"info"},
                                                    {"export", "f.gxt", "--bogus"},
                                                    {"import", "f.gxt"},
                                                    {"hash", "--mode", "gta5", "A"},
                                                    {"resave", "a", "b", "--bak"}};
    for (const auto& args : bad) {
        const auto run = RunCompanion(args);
        // The first list is empty and has no args[0] to show.
        EXPECT_EQ(run.ExitCode, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(run.Err.find("usage: korvat-gxt"), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

TEST(CompanionTest, HelpAndVersion) {
    const auto version = RunCompanion({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // The version is spelled out, so raising it means changing this line too.
    EXPECT_EQ(version.Out, "korvat-gxt 1.1.0.4\n");
    const auto help = RunCompanion({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    // The blanks around the name tie the match to a command's own line in the list, not to a
    // mention within a sentence.
    for (const char* command : {"info", "resave", "export", "import", "hash"})
        EXPECT_NE(help.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

TEST(CompanionTest, FailedImportWritesNothing) {
    TempFolder folder;
    const auto gxt = folder / "two.gxt";
    WriteFile(gxt, TwoTablesSA());
    // A valid import, and the first text file in the commands below: if anything were written
    // before the later arguments are checked, two.gxt would show it.
    WriteFile(folder / "MAIN.txt", "BADF00D || XY\r\n");
    WriteFile(folder / "NOPE.txt", "12345678 || XY\r\n");
    // The content would suit the table AUD; only the extension is wrong.
    WriteFile(folder / "AUD.csv", "12345678 || XY\r\n");
    const auto cut = folder / "cut.gxt";
    // 98 of 100 bytes: TDAT promises 4 bytes of text and 2 are there.
    const std::string cutBytes = TwoTablesSA().substr(0, 98);  // AUD's text data ends early
    WriteFile(cut, cutBytes);
    // In order: a table the GXT file lacks, a wrong extension, a missing text file, a font map in
    // a folder that does not exist, and a GXT file cut short.
    const std::vector<std::vector<std::string>> failing{
        {"import", ToUtf8(gxt), ToUtf8(folder / "MAIN.txt"), ToUtf8(folder / "NOPE.txt"), "--bak"},
        {"import", ToUtf8(gxt), ToUtf8(folder / "MAIN.txt"), ToUtf8(folder / "AUD.csv")},
        {"import", ToUtf8(gxt), ToUtf8(folder / "MAIN.txt"), ToUtf8(folder / "missing.txt")},
        {"import", ToUtf8(gxt), ToUtf8(folder / "MAIN.txt"), "--out", ToUtf8(folder / "o.gxt"),
         "--decoding", "--fontmap", ToUtf8(folder / "nofolder/FONTS.fmp")},
        {"import", ToUtf8(cut), ToUtf8(folder / "MAIN.txt"), "--out", ToUtf8(folder / "o.gxt")},
    };
    for (const auto& args : failing) {
        const auto run = RunCompanion(args);
        EXPECT_EQ(run.ExitCode, 1) << args[3];
        EXPECT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(ReadFile(gxt), TwoTablesSA()) << args[3];
        EXPECT_EQ(ReadFile(cut), cutBytes) << args[3];
        // The full listing also rules out a two.bak from the first command, an o.gxt from the last
        // two and temporary files from all of them.
        EXPECT_EQ(
            FolderEntries(folder.Path()),
            (std::vector<std::string>{"AUD.csv", "MAIN.txt", "NOPE.txt", "cut.gxt", "two.gxt"}));
    }
    // Each message names the file once.
    EXPECT_EQ(RunCompanion(failing[0]).Err, "korvat-gxt: " + ToUtf8(folder / "NOPE.txt") +
                                                ": В вашем GXT файле нет таблицы NOPE\n");
    // AUD.txt was never made, only AUD.csv. The system's part of the message is taken from the
    // standard library, as its wording differs between platforms.
    EXPECT_EQ(RunCompanion({"import", ToUtf8(gxt), ToUtf8(folder / "AUD.txt")}).Err,
              "korvat-gxt: File " + ToUtf8(folder / "AUD.txt") + " not found. " +
                  std::make_error_code(std::errc::no_such_file_or_directory).message() + ".\n");
}

TEST(CompanionTest, ImportWithBakKeepsTheOldFileAndReportsCounts) {
    TempFolder folder;
    const auto gxt = folder / "two.gxt";
    WriteFile(gxt, TwoTablesSA());
    // An earlier backup is there already and has to give way to the new one.
    WriteFile(folder / "two.bak", "old backup");
    // The table is found although the file's name differs in letter case. The key appears twice:
    // both lines count, giving 2, and the later text stays. The third line is not an entry and is
    // passed over without an error.
    WriteFile(folder / "main.TXT", "BADF00D || XY\r\nBADF00D || QQ\r\nnot a line\r\n");
    const auto run = RunCompanion({"import", ToUtf8(gxt), ToUtf8(folder / "main.TXT"), "--bak"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t2\n");
    EXPECT_EQ(ReadFile(folder / "two.bak"), TwoTablesSA());
    GxtDocument doc;
    ASSERT_TRUE(ReadGxt(doc, gxt).Accepted);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "QQ");
    // AUD was not imported and keeps its text.
    EXPECT_EQ(doc.Tables[1].Key(0).Text(), "AB");
}

// The texts are stored as the editor's import stores them; what that alters
// is reported, and the import still succeeds.
TEST(CompanionTest, ImportReportsCharactersStoringAlters) {
    TempFolder folder;
    const auto gxt = folder / "iv.gxt";
    WriteFile(gxt, OneTableIV());
    const std::string text = "\xB8\xEB\xEA\xE0 \xAB\xE4\xE0\xBB";  // ёлка «да»
    // The altered text belongs to the table's first key but stands on the file's second line, so
    // the ":2" expected below can only be the line number.
    WriteFile(folder / "MAIN.txt", "22222222 || ok\r\n11111111 || " + text + "\r\n");
    const auto run =
        RunCompanion({"import", ToUtf8(gxt), ToUtf8(folder / "MAIN.txt"), "--decoding"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t2\n");
    // The text file is Windows-1251, where ё is the one byte B8; the warning shows it in UTF-8, as
    // D1 91.
    EXPECT_EQ(run.Err,
              "korvat-gxt: warning: 2 characters could not be stored as written (first at " +
                  ToUtf8(folder / "MAIN.txt") + ":2: \xD1\x91)\n");
    GxtDocument doc;
    ASSERT_TRUE(ReadGxt(doc, gxt).Accepted);
    // The expected text comes from EncodeForStorage itself: the test holds the import to the
    // shared storing rule, not to particular bytes.
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), EncodeForStorage(text, {true, false, nullptr}));
}

TEST(CompanionTest, ExportFailuresWriteNothing) {
    TempFolder folder;
    const auto gxt = folder / "two.gxt";
    WriteFile(gxt, TwoTablesSA());
    const auto out = folder / "out";
    // In order: a table that does not exist beside one that does, a missing dictionary, and a GXT
    // file given as the font map. In the first, MAIN must not be written before NOSUCH is noticed.
    const std::vector<std::vector<std::string>> failing{
        {"export", ToUtf8(gxt), "MAIN", "NOSUCH", "--dir", ToUtf8(out)},
        {"export", ToUtf8(gxt), "--named", "--dir", ToUtf8(out), "--dictionary",
         ToUtf8(folder / "missing.nke")},
        {"export", ToUtf8(gxt), "--dir", ToUtf8(out), "--decoding", "--fontmap", ToUtf8(gxt)},
    };
    for (const auto& args : failing) {
        const auto run = RunCompanion(args);
        EXPECT_EQ(run.ExitCode, 1) << args[2];
        EXPECT_FALSE(run.Err.empty());
        // The folder itself may have been made by then, but it must hold nothing.
        EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_empty(out)) << args[2];
    }
    const auto sixteen = folder / "iv.gxt";
    WriteFile(sixteen, TwoTablesIV());
    // The file is 16-bit; forcing the other mode on it is an error, not a conversion.
    const auto forcedSA =
        RunCompanion({"export", ToUtf8(sixteen), "--mode", "sa", "--dir", ToUtf8(out)});
    EXPECT_EQ(forcedSA.ExitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_empty(out));
}

// Names a table can have in a file, written as a GXT file by the core writer.
std::string FileWithTables(const std::vector<std::string>& names) {
    GxtDocument doc;
    for (const auto& name : names) {
        TTable table;
        // std::copy adds no terminator and checks no length, so a name must fit the array, and
        // what follows it is whatever a new TTable holds there.
        std::copy(name.begin(), name.end(), table.Name);
        table.AddKey(0x1234, "T");
        doc.Tables.push_back(table);
    }
    return SerializeGxt(doc);
}

TEST(CompanionTest, ExportRefusesTablesWhoseNamesAreNotPlainFileNames) {
    TempFolder folder;
    // Paths, an empty name, Windows device names, a control character, a dot or blank at the end,
    // separators and a colon are all refused. "main" is refused because MAIN came first and a file
    // system that ignores letter case would have one overwrite the other. "A\x01" and "B" are
    // separate literals because B is a hexadecimal digit and would otherwise join the escape.
    const std::vector<std::string> names{"MAIN",
                                         "../EVIL",
                                         "..",
                                         ".",
                                         "",
                                         "CON",
                                         "nul.txt",
                                         "A\x01"
                                         "B",
                                         "COM1",
                                         "AB.",
                                         "AB ",
                                         "A\\B",
                                         "A:B",
                                         "\xD2\xC5\xCA\xD1\xD2",
                                         "main",
                                         "/tmp/x"};
    WriteFile(folder / "odd.gxt", FileWithTables(names));
    // One level between the test's folder and the output, so that "../EVIL" would land in inner
    // and show up in its listing.
    std::filesystem::create_directories(folder / "inner");
    const auto dir = folder / "inner" / "out";
    const auto run = RunCompanion({"export", ToUtf8(folder / "odd.gxt"), "--dir", ToUtf8(dir)});
    // The export goes on past a refused name and writes the tables it can, but the status still
    // tells of the refusals.
    EXPECT_EQ(run.ExitCode, 1);
    // The Cyrillic name, Windows-1251 bytes in the table, becomes a Unicode file name.
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"MAIN.txt", "ТЕКСТ.txt"}));
    EXPECT_EQ(FolderEntries(folder / "inner"), std::vector<std::string>{"out"});
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"inner", "odd.gxt"}));
    EXPECT_EQ(ReadFile(dir / "MAIN.txt"), "1234 || T\r\n");
    // Refused names are shown in quotes, which makes the empty one visible, and a control
    // character is written as an escape.
    for (const char* shown :
         {"\"../EVIL\"", "\"..\"", "\"CON\"", "\"A\\x01B\"", "\"main\"", "\"/tmp/x\"", "\"\" "})
        EXPECT_NE(run.Err.find(shown), std::string::npos) << shown << " in " << run.Err;
}

}  // namespace
}  // namespace korvat::testing

namespace korvat::testing {
namespace {

TEST(CompanionTest, ExportReplacesALinkInTheFolderAndNeverWritesThroughIt) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges a Windows user seldom has";
#else
    TempFolder folder;
    WriteFile(folder / "two.gxt", TwoTablesSA());
    std::filesystem::create_directories(folder / "out");
    WriteFile(folder / "victim.txt", "precious");
    // One link leads to a file that exists, the other to a name that does not. Writing through the
    // first would overwrite the victim, and writing through the second would create a file outside
    // the folder.
    std::filesystem::create_symlink(folder / "victim.txt", folder / "out" / "MAIN.txt");
    std::filesystem::create_symlink(folder / "created-outside", folder / "out" / "AUD.txt");
    const auto run =
        RunCompanion({"export", ToUtf8(folder / "two.gxt"), "--dir", ToUtf8(folder / "out")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadFile(folder / "victim.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists(folder / "created-outside"));
    for (const char* name : {"MAIN.txt", "AUD.txt"}) {
        // is_symlink looks at the entry itself, not at what it points to.
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "out" / name)) << name;
        EXPECT_NE(run.Err.find("replaced the symbolic link " + ToUtf8(folder / "out" / name)),
                  std::string::npos)
            << run.Err;
    }
    EXPECT_EQ(ReadFile(folder / "out" / "MAIN.txt"), "BADF00D || AB\r\n");
#endif
}

TEST(CompanionTest, ExportRemovesWhatKilledExportsOfItsFilesLeftInTheFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "the test needs the id of a process that has ended (fork)";
#else
    // The names below carry the id of a process known to have ended, so no running export can
    // still own those files.
    const std::string ended = korvat::testing::EndedProcessId();
    TempFolder folder;
    WriteFile(folder / "two.gxt", TwoTablesSA());
    const auto out = folder / "out";
    std::filesystem::create_directories(out);
    // Two leftovers belong to files this export writes, with different last numbers, and both must
    // go. NOTES is no table of the GXT file.
    for (const std::string& name : {"MAIN.txt.tmp-" + ended + "-1", "AUD.txt.tmp-" + ended + "-7",
                                    "NOTES.txt.tmp-" + ended + "-1"})
        WriteFile(out / name, "left by a killed export");
    const auto run = RunCompanion({"export", ToUtf8(folder / "two.gxt"), "--dir", ToUtf8(out)});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // Not a file this export writes: left alone.
    EXPECT_EQ(FolderEntries(out),
              (std::vector<std::string>{"AUD.txt", "MAIN.txt", "NOTES.txt.tmp-" + ended + "-1"}));
#endif
}

TEST(CompanionTest, AFailureToAllocateIsReportedAsAnError) {
    TempFolder folder;
    WriteFile(folder / "two.gxt", TwoTablesSA());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", ToUtf8(folder / "two.gxt")},
          std::vector<std::string>{"resave", ToUtf8(folder / "two.gxt"),
                                   ToUtf8(folder / "copy.gxt")}}) {
        // The command runs inside the test's own process, because a fault armed here would not
        // reach a separate program.
        std::ostringstream out;
        std::ostringstream err;
        cli::Context context{ConfigPlaces(folder.Path(), {}, true), out, err};
        // Clears earlier faults and counts, so that "first operation" means the command's first.
        // The reset at the end keeps this fault from reaching the next round or another test.
        files::testing::Reset();
        files::testing::FailNthOperation(1, files::testing::Fault::OutOfMemory);
        EXPECT_EQ(cli::RunCommandLine(args, context), cli::kExitFailure) << args[0];
        EXPECT_EQ(err.str(), std::string("korvat-gxt: ") + kOutOfMemoryMessage + "\n") << args[0];
        files::testing::Reset();
    }
    // Running out of memory must leave the source as it was and no partly written copy.
    EXPECT_EQ(ReadFile(folder / "two.gxt"), TwoTablesSA());
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.gxt"));
}

}  // namespace
}  // namespace korvat::testing
