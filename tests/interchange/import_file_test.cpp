// The whole import of a file, its outcomes and messages, and export followed
// by import.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "document/CRC32u.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "interchange/import_files.h"
#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::Texts;

const TextSettings kPlain{false, true, nullptr};

// The second table's name is held as Windows-1251 bytes, while file names are Unicode paths, so
// finding it takes both a conversion and a match that ignores case.
class ImportFile : public ::testing::Test {
  protected:
    // Injected failures live outside the fixture, so they are cleared after each test even when an
    // assertion ended it early; otherwise the next test's file operations could fail.
    void TearDown() override { files::testing::Reset(); }

    testing::TempFolder folder;
    GxtDocument doc = MakeDocument({
        MakeTable("INTRO", {{0x1234, "intro"}}),
        MakeTable("\xCC\xC5\xCD\xDE", {{0x1234, "a"}, {0xABC, "b"}}),  // МЕНЮ
    });
};

TEST_F(ImportFile, AppliedReportsTheTableAndTheCount) {
    const auto file =
        folder.Put(testing::FromUtf8("\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt"),  // меню.txt
                   "1234 || one\r\n0ABC || two\r\nFFFF || none\r\n");
    const ImportOutcome outcome = ImportTextFile(doc, file, ExchangeFormat::Txt, kPlain);
    EXPECT_EQ(outcome.Status, ImportStatus::Applied);
    EXPECT_EQ(outcome.TableIndex, 1);
    EXPECT_EQ(outcome.Replaced, 2);
    // The message is UTF-8, so the table name is converted from its Windows-1251 bytes; the count
    // is followed by a fixed word form whatever the number.
    EXPECT_EQ(outcome.Message,
              "В ваш GXT файл в таблице МЕНЮ заменены 2 строк(и).\r\nСохраните изменения.");
    EXPECT_EQ(Texts(doc.Tables[1]), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Texts(doc.Tables[0]), std::vector<std::string>{"intro"});
}

TEST_F(ImportFile, ManyFilesApplyInOrderUpToTheFirstFailure) {
    // The second file needs its own folder, since intro.txt and INTRO.txt would be one file where
    // names ignore case.
    std::filesystem::create_directory(folder / "later");
    const auto first = folder.Put("intro.txt", "1234 || first\r\n");
    const auto second = folder.Put(testing::FromUtf8("later/INTRO.txt"), "1234 || second\r\n");
    const auto none = folder.Put("NOPE.txt", "1234 || x\r\n");
    const auto after =
        folder.Put(testing::FromUtf8("\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.txt"), "1234 || x\r\n");
    const std::vector<ImportRequest> all = {{first}, {second}, {none}, {after}};
    const std::vector<ImportOutcome> outcomes = ImportTextFiles(doc, all, kPlain);
    // Four requests give three outcomes: the failure itself is reported and ends the run. Changes
    // made by the files before it stay in the document.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].Replaced, 1);
    EXPECT_EQ(outcomes[1].TableIndex, 0);
    EXPECT_EQ(outcomes[2].Status, ImportStatus::NoSuchTable);
    EXPECT_EQ(Texts(doc.Tables[0]), std::vector<std::string>{"second"}) << "the later file wins";
    EXPECT_EQ(Texts(doc.Tables[1]), (std::vector<std::string>{"a", "b"}))
        << "nothing after the failure";
}

TEST_F(ImportFile, NothingMatchedIsStillApplied) {
    // One file name at a time: on Windows the two spellings name the same file.
    const ImportOutcome zero = ImportTextFile(
        doc, folder.Put("Intro.TXT", "9999 || x\r\nno bars\r\n"), ExchangeFormat::Txt, kPlain);
    EXPECT_EQ(zero.Status, ImportStatus::Applied);
    EXPECT_EQ(zero.Replaced, 0);
    EXPECT_EQ(zero.Message,
              "В ваш GXT файл в таблице INTRO заменены 0 строк(и).\r\nСохраните изменения.");
    std::filesystem::remove(folder.Path() / "Intro.TXT");
    // A bar pair with nothing after it is an empty text, which still replaces the old one and
    // counts.
    const auto file = folder.Put("intro.txt", "1234 || \r\n");
    EXPECT_EQ(ImportTextFile(doc, file, ExchangeFormat::Txt, kPlain).Replaced, 1);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "");
}

TEST_F(ImportFile, NoSuchTableNamesTheStem) {
    struct Case {
        const char* fileName;
        const char* message;
    };
    // The message repeats the stem as the file name spells it, in lower case for меню. The last
    // file fails on its extension alone, because Txt is asked for and the table exists.
    const Case cases[] = {
        {"MISSING.txt", "В вашем GXT файле нет таблицы MISSING"},
        {"INTRO.backup.txt", "В вашем GXT файле нет таблицы INTRO"},
        {"INTRO", "В вашем GXT файле нет таблицы "},
        {"\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E.ntxt", "В вашем GXT файле нет таблицы меню"},
    };
    const GxtDocument before = doc;
    for (const Case& c : cases) {
        const ImportOutcome outcome =
            ImportTextFile(doc, folder.Put(testing::FromUtf8(c.fileName), "1234 || x\r\n"),
                           ExchangeFormat::Txt, kPlain);
        EXPECT_EQ(outcome.Status, ImportStatus::NoSuchTable) << c.fileName;
        EXPECT_EQ(outcome.Message, c.message) << c.fileName;
    }
    EXPECT_EQ(Texts(doc.Tables[0]), Texts(before.Tables[0]));
    EXPECT_EQ(Texts(doc.Tables[1]), Texts(before.Tables[1]));
}

// "File PATH not found." followed by the system's reason.
std::string NotFound(const std::filesystem::path& file, const std::string& reason) {
    return "File " + files::PathText(file) + " not found. " + reason + ".";
}

std::string Reason(std::errc error) { return std::make_error_code(error).message(); }

// Whatever keeps a file from opening is reported with its reason, the path
// once; a FIFO is refused at once instead of waiting for a writer.
TEST_F(ImportFile, AFileThatCannotBeOpenedIsReportedWithTheReason) {
    struct Case {
        const char* what;
        // Setup is deferred to a function because the cases share the path INTRO.txt: each must
        // run after the previous one's file or folder is removed.
        std::function<std::filesystem::path()> arrange;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing", [&] { return folder.Path() / "INTRO.txt"; },
         Reason(std::errc::no_such_file_or_directory)},
        {"a folder",
         [&] {
             std::filesystem::create_directory(folder.Path() / "INTRO.txt");
             return folder.Path() / "INTRO.txt";
         },
         Reason(std::errc::is_a_directory)},
    };
#ifndef _WIN32
    cases.push_back({"a FIFO",
                     [&] {
                         EXPECT_EQ(::mkfifo((folder.Path() / "INTRO.txt").c_str(), 0600), 0);
                         return folder.Path() / "INTRO.txt";
                     },
                     "Not a regular file"});
#endif
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.Path() / "INTRO.txt");
        const auto file = c.arrange();
        // The import runs on another thread so that a blocked open shows up as a failure after 20
        // seconds instead of hanging the test run. It works on a copy of the document.
        auto importing = std::async(std::launch::async, [&] {
            GxtDocument copy = doc;
            return ImportTextFile(copy, file, ExchangeFormat::Txt, kPlain);
        });
        if (importing.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": the import waits on the file";
#ifndef _WIN32
            // Opening the write end releases a reader stuck in open, and without that the get
            // below would wait forever. O_NONBLOCK makes this open fail rather than block when no
            // reader is there, hence the check before close.
            const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go on
            if (writer >= 0) ::close(writer);
#endif
        }
        const ImportOutcome outcome = importing.get();
        EXPECT_EQ(outcome.Status, ImportStatus::CannotOpen) << c.what;
        EXPECT_EQ(outcome.Message, NotFound(file, c.reason)) << c.what;
    }
}

TEST_F(ImportFile, FailuresWhileReadingChangeNothing) {
    const auto file = folder.Put("INTRO.txt", "1234 || changed\r\n");
    struct Case {
        int failingOperation;  // the n-th file operation of the import fails
        ImportStatus status;
        std::string message;
    };
    // Operation 1 opens the file and operation 2 reads it, as the statuses show. A refused open
    // carries the system's reason, while a failed read has a fixed message without the path.
    const Case cases[] = {
        {1, ImportStatus::CannotOpen, NotFound(file, Reason(std::errc::permission_denied))},
        {2, ImportStatus::CannotRead, "Error of the reading the line from file"},
    };
    for (const Case& c : cases) {
        files::testing::Reset();
        files::testing::FailNthOperation(c.failingOperation);
        const ImportOutcome outcome = ImportTextFile(doc, file, ExchangeFormat::Txt, kPlain);
        EXPECT_EQ(outcome.Status, c.status) << files::testing::LastInjectedFailure();
        EXPECT_EQ(outcome.Message, c.message);
        EXPECT_EQ(doc.Tables[0].Key(0).Text(), "intro");
    }
    // With no failure armed the same file imports, which shows that the unchanged text above was
    // due to the failures and not to the file.
    files::testing::Reset();
    EXPECT_EQ(ImportTextFile(doc, file, ExchangeFormat::Txt, kPlain).Status, ImportStatus::Applied);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "changed");
}

// Another program writes the file while it is imported: the read stops at
// the size the file had when it was opened, and nothing is imported.
TEST_F(ImportFile, AFileThatChangesSizeWhileReadIsNotImported) {
    // These are 17 + 15 = 32 bytes, so the shrunk file keeps 16: the whole first line up to its
    // carriage return. Importing what is left would store changed, which the text check would
    // catch.
    const std::string lines = "1234 || changed\r\n1234 || again\r\n";
    const auto file = folder.Put("INTRO.txt", lines);
    struct Case {
        const char* name;
        std::uintmax_t size;  // what the other program leaves
    };
    const Case cases[] = {
        {"grows", std::uintmax_t{64} << 20},
        {"shrinks", lines.size() / 2},
    };
    for (const Case& c : cases) {
        folder.Put("INTRO.txt", lines);
        // The hook runs after the open and before the read, the moment at which the size is
        // already known but no bytes are.
        files::testing::BeforeNextOperation(files::testing::Operation::Read,
                                            [&] { std::filesystem::resize_file(file, c.size); });
        const ImportOutcome outcome = ImportTextFile(doc, file, ExchangeFormat::Txt, kPlain);
        files::testing::Reset();
        EXPECT_EQ(outcome.Status, ImportStatus::CannotRead) << c.name;
        EXPECT_EQ(doc.Tables[0].Key(0).Text(), "intro") << c.name;
    }
}

// Notepad saves UTF-8 by default: such a file is read as the same text in
// Windows-1251, and one holding a character the code page lacks changes
// nothing and names the line.
TEST_F(ImportFile, Utf8FilesAreReadAsTheirWindows1251Text) {
    struct Case {
        const char* what;
        std::string bytes;
        ImportStatus status;
        std::string text;     // of INTRO's entry afterwards
        std::string message;  // after "Line " when the import fails
    };
    const std::string path = files::PathText(folder.Path() / "INTRO.txt");
    const Case cases[] = {
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1234 || plain\r\n",
         ImportStatus::Applied, "plain", ""},
        {"byte-order mark and Cyrillic",
         "\xEF\xBB\xBF"
         "1234 || Привет\r\n",
         ImportStatus::Applied, "\xCF\xF0\xE8\xE2\xE5\xF2", ""},
        {"Cyrillic without a mark, LF ends", "x\n1234 || мир\n", ImportStatus::Applied,
         "\xEC\xE8\xF0", ""},
        {"Windows-1251 stays as it is", "1234 || \xEC\xE8\xF0\r\n", ImportStatus::Applied,
         "\xEC\xE8\xF0", ""},
        {"a character without a byte", "FFFF || да\r\n\r\n1234 || 中文\r\n",
         ImportStatus::NotInCodePage, "intro",
         "3 of " + path +
             " holds \"中\" (U+4E2D), which Windows-1251 cannot hold; nothing was imported."},
        {"byte-order mark and Windows-1251 bytes",
         "\xEF\xBB\xBF"
         "1234 || \xEC\xE8\xF0\r\n",
         ImportStatus::NotInCodePage, "intro",
         "1 of " + path + " is not valid UTF-8; nothing was imported."},
    };
    for (const Case& c : cases) {
        GxtDocument imported = doc;
        const auto file = folder.Put("INTRO.txt", c.bytes);
        const ImportOutcome outcome = ImportTextFile(imported, file, ExchangeFormat::Txt, kPlain);
        EXPECT_EQ(outcome.Status, c.status) << c.what;
        EXPECT_EQ(imported.Tables[0].Key(0).Text(), c.text) << c.what;
        if (c.status != ImportStatus::Applied) {
            EXPECT_EQ(outcome.Message, "Line " + c.message) << c.what;
        }
        EXPECT_EQ(Texts(imported.Tables[1]), Texts(doc.Tables[1])) << c.what;
    }
}

// The conversion comes before the storing rules: the text is then encoded for
// storage like any other, and .ntxt names are hashed as Windows-1251 bytes.
TEST_F(ImportFile, Utf8TextsAreEncodedForStorageAfterConversion) {
    const TextSettings iv{true, false, nullptr};
    // The entry is hashed from HELLO but the file says hello; the GTA IV hash ignores case, so
    // they meet once the mark is removed. A mark left on the name would change the hash and match
    // nothing.
    GxtDocument named = MakeDocument({MakeTable("MAIN", {{KeyHash("HELLO", false), "old"}})});
    const auto file = folder.Put("MAIN.ntxt", "\xEF\xBB\xBFhello || Привет\r\n");
    const ImportOutcome outcome = ImportTextFile(named, file, ExchangeFormat::Ntxt, iv);
    ASSERT_EQ(outcome.Status, ImportStatus::Applied);
    EXPECT_EQ(outcome.Replaced, 1);
    EXPECT_EQ(named.Tables[0].Key(0).Text(), EncodeForStorage("\xCF\xF0\xE8\xE2\xE5\xF2", iv));
}

// Texts are stored by the import's own rule all the same; what storing alters in
// them (only in lines that replace a text) is counted, and the first named.
TEST_F(ImportFile, AlteredCharactersAreStoredAsBeforeAndReported) {
    // The settings hold a pointer to the map, so it has to outlive the cases.
    const FontMapTable defaultMap;
    struct Case {
        const char* what;
        TextSettings settings;
        const char* lines;  // UTF-8, for the table МЕНЮ
        std::size_t count;
        int line;
        const char* first;  // UTF-8
    };
    const Case cases[] = {
        {"GTA IV",
         {true, false, nullptr},
         "FFFF || «skipped»\r\n1234 || ok “да”\r\n0ABC || ёлка «Ёж»\r\n",
         3,
         3,
         "ё"},
        {"GTA SA, default map",
         {true, true, &defaultMap},
         "1234 || МОСТ\nABC || Бор — ь\n",
         2,
         2,
         "Б"},
        {"decoding off", kPlain, "1234 || ёлка «Ёж»\r\n", 0, 0, ""},
        // A later line wins, but what the earlier one stored is still reported.
        {"a later line", {true, false, nullptr}, "1234 || ёж\r\n1234 || еж\r\n", 1, 1, "ё"},
    };
    for (const Case& c : cases) {
        GxtDocument imported = doc;
        // The file is written in Windows-1251, so the characters reach the storing step without
        // the UTF-8 conversion.
        const auto file = folder.Put(testing::FromUtf8("меню.txt"), Utf8ToCp1251(c.lines));
        const ImportOutcome outcome =
            ImportTextFile(imported, file, ExchangeFormat::Txt, c.settings);
        ASSERT_EQ(outcome.Status, ImportStatus::Applied) << c.what;
        EXPECT_EQ(outcome.Unstored.Count, c.count) << c.what;
        if (c.count == 0) continue;
        EXPECT_EQ(outcome.Unstored.FirstLine, c.line) << c.what;
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, static_cast<char>(outcome.Unstored.FirstCharacter))),
                  c.first)
            << c.what;
        // Stored as before: nothing is substituted.
        std::string last;
        // The last 1234 line is what the entry must end up with, so it alone gives the expected
        // text.
        for (const ImportLine& line : ParseImportBytes(Utf8ToCp1251(c.lines)))
            if (line.Key == "1234") last = line.Text;
        EXPECT_EQ(imported.Tables[1].Key(0).Text(), EncodeForStorage(last, c.settings)) << c.what;
    }
}

TEST(UnstoredMessage, NamesTheCountTheFileTheLineAndTheCharacter) {
    const std::filesystem::path file = "MAIN.txt";
    // The values are count, line and Windows-1251 byte: 0xAB prints as «. A count of 1 takes the
    // singular, and a tab is named because it would not show in the message.
    EXPECT_EQ(UnstoredMessage(file, {12, 7, 0xAB}),
              "12 characters could not be stored as written (first at " + files::MessagePath(file) +
                  ":7: «)");
    EXPECT_EQ(UnstoredMessage(file, {1, 2, '\t'}),
              "1 character could not be stored as written (first at " + files::MessagePath(file) +
                  ":2: tab)");
}

// Import trims blanks around a text, so an entry that began or ended with one could not come back
// the same. A text of blanks alone becomes empty.
std::string WithoutEndSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// Export then import gives back the same document, for every scheme, as long
// as texts carry no blanks at their ends and no line breaks.
TEST_F(ImportFile, ExportedTablesImportBackIntoThemselves) {
    std::string every;
    // The counter is an int because a byte could never reach 0x100 to end the loop. Space and the
    // control characters below it are left out, and so is the bar, which separates key from text
    // in a line.
    for (int b = 0x21; b < 0x100; ++b) {
        if (b != '|') every += static_cast<char>(b);
    }
    const std::uint32_t hashes[] = {0x0, 0x5, 0xABC, 0xFFF, 0x1000, 0x12345678, 0xFFFFFFFF};
    const FontMapTable map;
    for (const ExchangeFormat format : {ExchangeFormat::Txt, ExchangeFormat::Ntxt}) {
        for (const TextSettings settings :
             {TextSettings{false, true, nullptr}, TextSettings{true, true, &map},
              TextSettings{true, false, nullptr}}) {
            std::vector<testing::EntrySpec> entries;
            for (std::uint32_t hash : hashes) {
                // Texts that survive the scheme's decoding and encoding unchanged.
                const std::string text =
                    EncodeForStorage(DecodeForDisplay(every, settings), settings);
                // An Ntxt line carries the name, and import hashes it again, so the entry's hash
                // must be computed from that name with the same game setting. Txt writes the hash
                // itself and needs no name.
                const bool named = format == ExchangeFormat::Ntxt;
                const std::string name = "KEY_" + std::to_string(hash);
                // The offset depends on the hash so that entries hold different stretches of the
                // bytes: 0xABC is 2748, which starts at 48.
                entries.push_back({named ? KeyHash(name, settings.GTASA) : hash,
                                   WithoutEndSpaces(text.substr(hash % 50, 40)),
                                   named ? name : ""});
            }
            GxtDocument original =
                MakeDocument({MakeTable("OTHER", {}), MakeTable("MAIN", entries)});
            // The name must be the table's name plus the format's extension, or the import would
            // not find MAIN.
            const auto file = folder.Path() / (std::string("MAIN") + ExchangeExtension(format));
            ExportTable(original.Tables[1], format, settings, file);

            GxtDocument imported = original;
            // Overwriting first makes the comparison mean something: an import that did nothing
            // would leave this text in place.
            for (std::size_t k = 0; k < imported.Tables[1].Keys().size(); ++k)
                imported.Tables[1].SetText(k, "overwritten");
            const ImportOutcome outcome = ImportTextFile(imported, file, format, settings);
            ASSERT_EQ(outcome.Status, ImportStatus::Applied);
            EXPECT_EQ(outcome.Replaced, static_cast<int>(entries.size()));
            // What the editor shows, it stores as shown.
            EXPECT_EQ(outcome.Unstored.Count, 0U);
            EXPECT_EQ(Texts(imported.Tables[1]), Texts(original.Tables[1]))
                << ExchangeExtension(format) << " decoding " << settings.Usedecoding << " GTASA "
                << settings.GTASA;
        }
    }
}

}  // namespace
}  // namespace korvat
