// po-export and po-import as a user runs them, and folders wherever an
// import takes a file.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "interchange/po_strings.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {
namespace {

using Strings = std::vector<std::string>;

// Gives the file's bytes rather than a document, so a test can write them to disk and later
// compare the file with them byte for byte.
std::string Gxt(std::vector<TTable> tables) {
    GxtDocument doc = MakeDocument(std::move(tables));
    return SerializeGxt(doc);
}

// Nothing translated yet: the translation holds the original's texts.
std::string Translation() {
    return Gxt({MakeTable("MAIN", {{0x10, "Hello"}, {0x20, "Bye"}, {0x30, "Yes"}}),
                MakeTable("AUD", {{0x10, "Loud"}})});
}

// One list for each table, in the document's order, so in these tests index 0 is MAIN and index 1,
// where present, is AUD.
std::vector<Strings> TextsOf(const std::filesystem::path& gxt) {
    GxtDocument doc;
    EXPECT_TRUE(ReadGxt(doc, gxt).Accepted);
    std::vector<Strings> texts;
    for (const TTable& table : doc.Tables) texts.push_back(Texts(table));
    return texts;
}

// The whole round trip: export one table, edit the PO file as a translator would, import it. Entry
// 10 and table AUD got no translation and must come back unchanged.
TEST(PoCommands, ATranslatorsEditImportsExactlyItsTexts) {
    TempFolder folder;
    WriteFile(folder / "orig.gxt", Translation());
    WriteFile(folder / "ru.gxt", Translation());
    const auto exported =
        RunCompanion({"po-export", ToUtf8(folder / "ru.gxt"), "MAIN", "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "po")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    // The operand MAIN limits the export to that table, so there is no AUD.po.
    EXPECT_EQ(FolderEntries(folder / "po"), Strings{"MAIN.po"});
    const std::string po = ReadFile(folder / "po" / "MAIN.po");
    // A text equal to its original counts as not translated yet, so msgstr is empty instead of
    // repeating "Bye".
    EXPECT_NE(po.find("msgctxt \"MAIN/20\"\nmsgid \"Bye\"\nmsgstr \"\"\n"), std::string::npos)
        << po;

    // As a PO editor saves it: the header grown, entries in its own order,
    // two translated (one wrapped), one left, notes of the translator.
    const std::string header = po.substr(0, po.find("\n\n") + 1);
    // The header ends in a closing quote and a newline. Cutting those two characters reopens its
    // last string, and the Last-Translator text carries on inside it and closes it again.
    WriteFile(folder / "po" / "MAIN.po",
              header.substr(0, header.size() - 2) +
                  "Last-Translator: Ivan\\n\"\n\n"
                  "# check the tone\nmsgctxt \"MAIN/30\"\nmsgid \"Yes\"\nmsgstr \"Да\"\n\n"
                  "msgctxt \"MAIN/20\"\nmsgid \"Bye\"\nmsgstr \"\"\n\"До \"\n\"свидания\"\n\n"
                  "#, fuzzy\nmsgctxt \"MAIN/10\"\nmsgid \"Hello\"\nmsgstr \"\"\n");
    const auto imported = RunCompanion(
        {"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "po" / "MAIN.po"), "--bak"});
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    // Entries 30 and 20 are counted; entry 10, with its empty msgstr, is not.
    EXPECT_EQ(imported.Out, "MAIN\t2\n");
    // The PO file is UTF-8 while the GXT file holds Windows-1251, so the expected texts are given
    // as bytes. The wrapped pieces of entry 20 are joined into one text, and the result follows
    // the table's order, not the PO file's.
    EXPECT_EQ(TextsOf(folder / "ru.gxt"),
              (std::vector<Strings>{
                  {"Hello", "\xC4\xEE \xF1\xE2\xE8\xE4\xE0\xED\xE8\xFF", "\xC4\xE0"}, {"Loud"}}));
    // The backup takes the place of the extension: ru.gxt gives ru.bak. It holds the bytes from
    // before the import.
    EXPECT_EQ(ReadFile(folder / "ru.bak"), Translation());
}

// msgmerge marks its guesses fuzzy: they change nothing unless asked, and
// what was left is said, with where the first one stands.
TEST(PoCommands, FuzzyEntriesAreLeftAndCountedUnlessUseFuzzy) {
    TempFolder folder;
    WriteFile(folder / "ru.gxt", Translation());
    // Written by hand, without the korvat-base comments an export adds, so the import has nothing
    // to compare the entries with and says so.
    const auto po = folder.Put("MAIN.po",
                               "msgctxt \"MAIN/10\"\nmsgid \"Hello\"\nmsgstr \"Привет\"\n\n"
                               "#, fuzzy\nmsgctxt \"MAIN/20\"\nmsgid \"Bye\"\nmsgstr \"Пока\"\n\n"
                               "#, fuzzy\nmsgctxt \"MAIN/30\"\nmsgid \"Yes\"\nmsgstr \"Да\"\n");
    auto run = RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(po)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t1\n");
    EXPECT_EQ(run.Err,
              "korvat-gxt: 1 entry without a korvat-base comment, not checked for conflicts\n"
              "korvat-gxt: 2 fuzzy entries left as they were (the first at " +
                  ToUtf8(po) + ":8); --use-fuzzy imports them\n");
    EXPECT_EQ(TextsOf(folder / "ru.gxt")[0], (Strings{"\xCF\xF0\xE8\xE2\xE5\xF2", "Bye", "Yes"}));

    // Runs on the file the first import already changed, not on a fresh one.
    run = RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(po), "--use-fuzzy"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "MAIN\t2\n");  // the first is what the entry holds now
    // Three entries lack the comment, but the first already holds its text and so is not counted.
    EXPECT_EQ(run.Err,
              "korvat-gxt: 2 entries without a korvat-base comment, not checked for conflicts\n");
    EXPECT_EQ(TextsOf(folder / "ru.gxt")[0],
              (Strings{"\xCF\xF0\xE8\xE2\xE5\xF2", "\xCF\xEE\xEA\xE0", "\xC4\xE0"}));
}

TEST(PoCommands, AFileThatNamesNoEntryIsRefused) {
    TempFolder folder;
    WriteFile(folder / "ru.gxt", Translation());
    // An entry with an empty msgid and no msgctxt is the PO header, so this file is well formed
    // and still has nothing to import.
    const auto po = folder.Put(
        "MAIN.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    const auto run = RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(po)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "korvat-gxt: " + ToUtf8(po) + " names no entry\n");
    // The snapshot covers the whole folder, so a stray backup or project file would fail the test
    // as well.
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

// A stale PO file does not overwrite newer work: the conflicts are listed
// and nothing is written, unless --overwrite. Work done through the import
// lands in the project file: reviews ended, the English it was translated from.
TEST(PoCommands, NewerWorkIsNotOverwrittenUnlessAsked) {
    TempFolder folder;
    WriteFile(folder / "orig.gxt", Translation());
    WriteFile(folder / "ru.gxt", Translation());
    // Marks entry 30 as waiting for review because its English was "Yes!" before. The export must
    // turn that into a fuzzy flag and a previous msgid.
    WriteFile(folder / "ru.gxt.korvat",
              "korvat-project 1\n\nentry MAIN/30\nstate needs-review\nearlier Yes!\n");
    const auto exported =
        RunCompanion({"po-export", ToUtf8(folder / "ru.gxt"), "MAIN", "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "po")});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    std::string po = ReadFile(folder / "po" / "MAIN.po");
    // An ASSERT because the edits below search for this text: with a piece missing, find gives
    // npos and replace throws.
    ASSERT_NE(po.find("#, fuzzy\n#| msgid \"Yes!\"\nmsgctxt \"MAIN/30\""), std::string::npos) << po;
    // The team translates every entry and ends the review; meanwhile the
    // editor's user translated "Bye".
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"msgid \"Hello\"\nmsgstr \"\"",
                                              "msgid \"Hello\"\nmsgstr \"Привет\""},
          {"msgid \"Bye\"\nmsgstr \"\"", "msgid \"Bye\"\nmsgstr \"Пока\""},
          {"#, fuzzy\n", ""},
          {"msgid \"Yes\"\nmsgstr \"\"", "msgid \"Yes\"\nmsgstr \"Да\""}})
        po.replace(po.find(from), from.size(), to);
    WriteFile(folder / "po" / "MAIN.po", po);
    // Written after the export, so entry 20 now holds "Ciao" where the PO file was made from
    // "Bye". Entries 10 and 30 still hold what was exported and so do not conflict.
    WriteFile(folder / "ru.gxt",
              Gxt({MakeTable("MAIN", {{0x10, "Hello"}, {0x20, "Ciao"}, {0x30, "Yes"}}),
                   MakeTable("AUD", {{0x10, "Loud"}})}));
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    auto run = RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "po")});
    EXPECT_EQ(run.ExitCode, 1);
    // The conflict is reported at the entry's msgctxt line. Its number is the count of newlines
    // before "MAIN/20" plus one, worked out here so that the test does not depend on how long the
    // header is.
    const int line =
        static_cast<int>(std::count(po.begin(), po.begin() + po.find("\"MAIN/20\""), '\n')) + 1;
    EXPECT_EQ(run.Err, "korvat-gxt: " + ToUtf8(folder / "po" / "MAIN.po") + ":" +
                           std::to_string(line) +
                           ": conflict MAIN/20\n1 entry changed since the PO files were exported; "
                           "nothing was written (--overwrite gives them the PO files' texts)\n");
    // One conflict holds back the whole import: entries 10 and 30 could have been taken, but are
    // not written either.
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);

    run = RunCompanion(
        {"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "po"), "--overwrite"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // With --overwrite the conflicting entry is counted along with the other two, and is still
    // named in the messages.
    EXPECT_EQ(run.Out, "MAIN\t3\n");
    EXPECT_NE(run.Err.find(": conflict MAIN/20 (overwritten)\n"), std::string::npos) << run.Err;
    EXPECT_EQ(TextsOf(folder / "ru.gxt")[0],
              (Strings{"\xCF\xF0\xE8\xE2\xE5\xF2", "\xCF\xEE\xEA\xE0", "\xC4\xE0"}));
    const std::string project = ReadFile(folder / "ru.gxt.korvat");
    EXPECT_EQ(project.find("needs-review"), std::string::npos) << project;
    // The line after the entry's name is now "original", where the file written above had its
    // state: the review is over and the English is recorded.
    EXPECT_NE(project.find("entry MAIN/30\noriginal "), std::string::npos) << project;
}

// A text holding the byte 0x04 cannot stand in a PO file: the export writes
// every other entry and table as it would, names the one left out and fails.
TEST(PoCommands, AnEntryLeftOutIsNamedAndTheExportFails) {
    TempFolder folder;
    WriteFile(folder / "orig.gxt", Translation());
    WriteFile(folder / "ru.gxt", Gxt({MakeTable("MAIN", {{0x10, "Hello"},
                                                         {0x20,
                                                          "B\x04"
                                                          "ye"},
                                                         {0x30, "Yes"}}),
                                      MakeTable("AUD", {{0x10, "Loud"}})}));
    // No table is named, so both are exported.
    const auto exported =
        RunCompanion({"po-export", ToUtf8(folder / "ru.gxt"), "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "po")});
    // The failure is told by the status alone; the PO files are written all the same and compared
    // below.
    EXPECT_EQ(exported.ExitCode, 1);
    EXPECT_NE(exported.Err.find("MAIN/20 not exported"), std::string::npos) << exported.Err;
    EXPECT_EQ(FolderEntries(folder / "po"), (Strings{"AUD.po", "MAIN.po"}));

    // The same file without that entry's text: the same PO files, exit 0.
    WriteFile(folder / "whole.gxt", Translation());
    // The reference export: the same texts except that entry 20 can be written. Taking its block
    // out of this MAIN.po must give exactly the file the failing export left.
    const auto whole =
        RunCompanion({"po-export", ToUtf8(folder / "whole.gxt"), "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "whole")});
    ASSERT_EQ(whole.ExitCode, 0) << whole.Err;
    EXPECT_EQ(ReadFile(folder / "po" / "AUD.po"), ReadFile(folder / "whole" / "AUD.po"));
    std::string expectedMain = ReadFile(folder / "whole" / "MAIN.po");
    // The block starts with the blank line that parts the entry from the one before, so erasing it
    // leaves a single blank line between its neighbours. The first comment carries the hash of the
    // text the entry held when exported, here "Bye".
    const std::string left = "\n#. " + PoBaseComment(PoBaseHash("Bye")) +
                             "\nmsgctxt \"MAIN/20\"\nmsgid \"Bye\"\nmsgstr \"\"\n";
    ASSERT_NE(expectedMain.find(left), std::string::npos);
    expectedMain.erase(expectedMain.find(left), left.size());
    EXPECT_EQ(ReadFile(folder / "po" / "MAIN.po"), expectedMain);
}

// An original cut short leaves its cut table's entries out of the PO files:
// they are written, with a warning, and the export fails.
TEST(PoCommands, AnOriginalCutShortIsAWarningAndTheExportFails) {
    TempFolder folder;
    const std::string original = Translation();
    // AUD is the last table, so losing the final two bytes damages it and leaves MAIN whole.
    // Tables are numbered from 1 in the message, which makes AUD table 2.
    WriteFile(folder / "orig.gxt", original.substr(0, original.size() - 2));
    WriteFile(folder / "ru.gxt", Translation());
    const auto exported =
        RunCompanion({"po-export", ToUtf8(folder / "ru.gxt"), "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "po")});
    EXPECT_EQ(exported.ExitCode, 1);
    EXPECT_NE(exported.Err.find("warning: " + ToUtf8(folder / "orig.gxt") +
                                ": the file is cut short in table 2 (AUD)"),
              std::string::npos)
        << exported.Err;
    EXPECT_EQ(FolderEntries(folder / "po"), (Strings{"AUD.po", "MAIN.po"}));
}

// A table with nothing to translate would give a header alone, which the
// import refuses: no file, a note, and the rest of the export as it is.
TEST(PoCommands, ATableWithNothingToTranslateGetsNoFile) {
    TempFolder folder;
    // The same bytes serve as original and translation, so MAIN's one entry is exported with an
    // empty msgstr.
    const std::string gxt = Gxt({MakeTable("MAIN", {{0x10, "Hello"}}), MakeTable("EMPTY", {})});
    WriteFile(folder / "orig.gxt", gxt);
    WriteFile(folder / "ru.gxt", gxt);
    const auto exported =
        RunCompanion({"po-export", ToUtf8(folder / "ru.gxt"), "--original",
                      ToUtf8(folder / "orig.gxt"), "--dir", ToUtf8(folder / "po")});
    // An empty table is a note and not a failure, unlike the entry left out and the cut original
    // above.
    EXPECT_EQ(exported.ExitCode, 0) << exported.Err;
    EXPECT_EQ(exported.Err, "korvat-gxt: EMPTY: nothing to translate, no PO file\n");
    EXPECT_EQ(FolderEntries(folder / "po"), Strings{"MAIN.po"});
    const auto imported =
        RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "po")});
    EXPECT_EQ(imported.ExitCode, 0) << imported.Err;
    // The exported file goes straight back in with nothing translated, and the GXT file must stay
    // the same to the byte.
    EXPECT_EQ(ReadFile(folder / "ru.gxt"), gxt);
}

TEST(PoCommands, ErrorsNameFileAndLineAndWriteNothing) {
    const struct {
        std::string po;
        std::string message;  // after "FILE:"
    } cases[] = {
        {"msgctxt \"MAIN/10\"\nmsgid \"Hello\"\nmsgstr \"x\" y\n",
         "3: syntax error: unexpected \"y\" after msgstr"},
        {"msgctxt \"MAIN/10\"\nmsgid \"Hello\"\nmsgid_plural \"Hellos\"\nmsgstr[0] \"x\"\n",
         "3: a plural entry (msgid_plural): a GXT text has only one form"},
        {"\nmsgctxt \"MENU/10\"\nmsgid \"Hello\"\nmsgstr \"x\"\n",
         "2: msgctxt \"MENU/10\": the GXT file holds no table \"MENU\""},
        {"msgctxt \"MAIN/99\"\nmsgid \"Hello\"\nmsgstr \"x\"\n",
         "1: msgctxt \"MAIN/99\": table \"MAIN\" holds no entry 99"},
        {"msgctxt \"MAIN/10\"\nmsgid \"Hello\"\nmsgstr \"\xE2\x98\xBA\"\n",
         "3: msgstr holds \"\xE2\x98\xBA\" (U+263A), which Windows-1251 cannot hold"},
        {"msgctxt \"AUD/10\"\nmsgid \"Loud\"\nmsgstr \"x\"\n\nmsgctxt \"AUD/10\"\nmsgid "
         "\"Loud\"\nmsgstr \"y\"\n",
         "5: msgctxt \"AUD/10\" appears twice (first at line 1)"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that no case sees what an earlier one left.
        TempFolder folder;
        WriteFile(folder / "ru.gxt", Translation());
        const auto file = folder.Put("MAIN.po", c.po);
        const FolderSnapshot before = TakeSnapshot(folder.Path());
        // --bak is given to show that a refused import does not leave a backup behind either.
        const auto run =
            RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(file), "--bak"});
        EXPECT_EQ(run.ExitCode, 1) << c.po;
        EXPECT_EQ(run.Err, "korvat-gxt: " + ToUtf8(file) + ":" + c.message + "\n");
        EXPECT_EQ(run.Out, "");
        const FolderSnapshot after = TakeSnapshot(folder.Path());
        EXPECT_EQ(before, after) << DescribeDifference(before, after);
    }
}

TEST(PoCommands, FoldersStandForTheirFilesInNameOrder) {
    TempFolder folder;
    WriteFile(folder / "ru.gxt", Translation());
    std::filesystem::create_directories(folder / "txt" / "sub.txt");  // a folder: skipped
    // These lines hold a hash and a text but no table: the table comes from the file's name.
    folder.Put("txt/MAIN.txt", "10 || first\r\n20 || from MAIN.txt\r\n");
    folder.Put("txt/AUD.ntxt", "");  // after MAIN.txt on disk, before it by name
    folder.Put("txt/notes.md", "not an import");
    std::filesystem::create_directory(folder / "late");
    folder.Put("late/MAIN.txt", "10 || second\r\n");  // operands in their order: later wins
    auto run = RunCompanion({"import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "txt"),
                             ToUtf8(folder / "late" / "MAIN.txt")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // One line for each file, not for each table: MAIN appears twice, and the empty AUD.ntxt is
    // counted with 0. The folder's files stand where the folder was named, before the operand
    // after it.
    EXPECT_EQ(run.Out, "AUD\t0\nMAIN\t2\nMAIN\t1\n");
    // Entry 10 was set to "first" and then to "second" by the later operand; entry 20 is in the
    // first file alone and keeps its text.
    EXPECT_EQ(TextsOf(folder / "ru.gxt")[0], (Strings{"second", "from MAIN.txt", "Yes"}));

    std::filesystem::create_directory(folder / "po");
    // In a PO file msgctxt names the table, so the file names are free. They still set the order:
    // a.po comes before b.po, which puts AUD first in the output although MAIN comes first in the
    // GXT file.
    folder.Put("po/b.po", "msgctxt \"MAIN/30\"\nmsgid \"Yes\"\nmsgstr \"B\"\n");
    folder.Put("po/a.po", "msgctxt \"AUD/10\"\nmsgid \"Loud\"\nmsgstr \"A\"\n");
    // po-import passes over a .txt file, so entry 30 gets "B" and not this text.
    folder.Put("po/MAIN.txt", "30 || not a PO file\r\n");
    run = RunCompanion({"po-import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "po")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "AUD\t1\nMAIN\t1\n");
    EXPECT_EQ(TextsOf(folder / "ru.gxt"),
              (std::vector<Strings>{{"second", "from MAIN.txt", "B"}, {"A"}}));

    std::filesystem::create_directory(folder / "empty");
    // Read after the imports above, so it is the state that the refused commands below must leave
    // untouched.
    const std::string gxt = ReadFile(folder / "ru.gxt");
    for (const char* command : {"import", "po-import"}) {
        run = RunCompanion({command, ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "empty")});
        EXPECT_EQ(run.ExitCode, 1) << command;
        // The two commands look for different extensions, so the match stops at the dot.
        EXPECT_NE(run.Err.find("the folder holds no ."), std::string::npos) << run.Err;
        EXPECT_EQ(ReadFile(folder / "ru.gxt"), gxt);
    }

#ifndef _WIN32
    // Names that differ only in letter case: the whole folder is refused.
    std::filesystem::create_directory(folder / "twins");
    // AUD.txt has no twin, yet it must not be imported either. The case is left out on Windows,
    // whose file systems normally cannot hold both MAIN.txt and main.txt in one folder.
    folder.Put("twins/AUD.txt", "10 || loud\r\n");
    folder.Put("twins/MAIN.txt", "10 || one\r\n");
    folder.Put("twins/main.txt", "10 || two\r\n");
    run = RunCompanion({"import", ToUtf8(folder / "ru.gxt"), ToUtf8(folder / "twins")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "korvat-gxt: " + ToUtf8(folder / "twins") +
                           ": names that differ only in letter case: MAIN.txt, main.txt; nothing "
                           "was imported\n");
    EXPECT_EQ(ReadFile(folder / "ru.gxt"), gxt);
#endif
}

TEST(PoCommands, UsageErrors) {
    // In turn: an export without --original, an import without a PO file, an option without its
    // value, and an option that po-import does not take. The files named are not created here;
    // status 2 rather than 1 shows that the arguments are judged first.
    for (const Strings& args : {Strings{"po-export", "f.gxt"}, Strings{"po-import", "f.gxt"},
                                Strings{"po-export", "f.gxt", "--original"},
                                Strings{"po-import", "f.gxt", "a.po", "--original", "o.gxt"}}) {
        const auto run = RunCompanion(args);
        EXPECT_EQ(run.ExitCode, 2) << args.back();
        EXPECT_NE(run.Err.find("usage: korvat-gxt"), std::string::npos) << run.Err;
    }
}

}  // namespace
}  // namespace korvat::testing
