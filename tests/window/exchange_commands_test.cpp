/*
 * Drives the menu commands that export one table of an open GXT document to a text file and import
 * it back, then checks what the user sees and what the document holds. Typically a test opens
 * tables, sets the answer the file dialog will give, triggers a command by its menu name, and
 * reads the recorded dialogs, list selections, label and texts. The answer has to be set before
 * the command, which asks for its file while it runs. TakeBoxes and TakeOnlyBox empty the whole
 * record of dialogs, file dialogs included.
 */
#include <QApplication>

#include "exchange_window_fixture.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "window/platform/paths.h"

namespace korvat::testing {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    files::SafeWriteFile(path, bytes);
}

// Each arg call fills the lowest numbered marker still left, so the table has to go in before the
// count: MAIN and 3 give "таблице MAIN заменены 3".
QString Replaced(const char* table, int count) {
    return QStringLiteral(
               "В ваш GXT файл в таблице %1 заменены %2 строк(и).\r\nСохраните изменения.")
        .arg(QString::fromLatin1(table))
        .arg(count);
}

// AUDIO is table 0 and MAIN table 1, positions the tests use both as list rows and as indexes into
// Doc().Tables. BARS holds " || ", the separator of a txt line, and INTRO holds ~ tokens, so the
// round trip shows that neither is split or changed.
const std::vector<TableSpec> kTwoTables = {
    {"AUDIO", {Named("AUD1", "Sound")}},
    {"MAIN",
     {Named("TITLE", "Grove Street"), Named("INTRO", "~r~Red~n~line"), Named("BARS", "a || b")}},
};

struct FormatCase {
    ExchangeFormat format;
    const char* exportCommand;  // menu items, by name
    const char* importCommand;
    const char* saveFilter;
    const char* openFilter;
    const char* proposedName;
};

class ExchangeRoundTrip : public ExchangeWindowTest,
                          public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExchangeRoundTrip, ExportThenImportGivesTheSameDocument) {
    const FormatCase& format = GetParam();
    OpenTables(kTwoTables);
    Action("Usedecoding1")->trigger();
    ASSERT_TRUE(W().Work().Usedecoding());
    // Both formats get names, since the export with names refuses to run without them. Naming also
    // sorts the tables, so the texts to compare with are taken afterwards.
    ApplyNames({"AUD1", "TITLE", "INTRO", "BARS"});
    const auto original = Texts(Doc());
    ClickTable(1);

    const auto file = Data(format.proposedName);
    dialogs_.AnswerSaveFile(file);
    Trigger(format.exportCommand);
    ASSERT_EQ(FileDialogs().size(), 1u);
    EXPECT_EQ(FileDialogs()[0].Text, QString::fromLatin1(format.saveFilter));
    EXPECT_EQ(FileDialogs()[0].FileName, QString::fromLatin1(format.proposedName));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Label(), QString());
    dialogs_.ClearShown();
    ASSERT_TRUE(files::FileExists(file));

    // Overwrites each entry of MAIN, so the final comparison can hold only if the import brings
    // back all three texts.
    for (int row = 0; row < ListBox2()->Count(); ++row) {
        ClickEntry(row);
        RichEdit1()->setPlainText("changed");
        Trigger("Save1");
    }
    ASSERT_NE(Texts(Doc()), original);
    // Selects AUDIO, so the row 1 expected after the import has to come from the file's name and
    // not from the earlier selection.
    ClickTable(0);
    dialogs_.AnswerOpenFile(file);
    Trigger(format.importCommand);

    // Has to be read before TakeOnlyBox, which clears the file dialogs from the record along with
    // the boxes.
    ASSERT_EQ(FileDialogs().size(), 1u);
    EXPECT_EQ(FileDialogs()[0].Text, QString::fromLatin1(format.openFilter));
    EXPECT_EQ(TakeOnlyBox(DialogKind::Message), Replaced("MAIN", 3));
    EXPECT_EQ(Texts(Doc()), original);
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(Label(), QStringLiteral("SAVE Ctrl+S "));
    EXPECT_TRUE(W().isVisible());
}

// The closing lambda gives each case its test name suffix, which GoogleTest needs to be unique. It
// tells Txt from everything else, so a third format would need a branch of its own.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExchangeRoundTrip,
    ::testing::Values(FormatCase{ExchangeFormat::Txt, "Exporttxt1", "Importtxt1", "text|*.txt",
                                 "Tab Name (txt)|*.txt", "MAIN.txt"},
                      FormatCase{ExchangeFormat::Ntxt, "Exportwithname1", "ImportWSN",
                                 "ntxt|*.ntxt", "NTXT|*.ntxt", "MAIN.ntxt"}),
    [](const auto& info) { return info.param.format == ExchangeFormat::Txt ? "Txt" : "Ntxt"; });

TEST_F(ExchangeWindowTest, ImportChoosesTheTableByFileNameIgnoringCase) {
    OpenTables(kTwoTables);
    // The hash is taken from the open document, so the line addresses the entry at row 0 of MAIN
    // whatever order the table is kept in.
    const std::string line = TxtKeyField(Doc().Tables[1].Keys()[0].Hash) + " || New title\r\n";
    const auto file = Data("main.TXT");
    WriteFile(file, line);
    dialogs_.AnswerOpenFile(file);
    Trigger("Importtxt1");

    EXPECT_EQ(TakeOnlyBox(DialogKind::Message), Replaced("MAIN", 1));
    EXPECT_EQ(Doc().Tables[1].Key(0).Text(), "New title");
    EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "Sound");
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("New title"));
    EXPECT_EQ(Label(), QStringLiteral("SAVE Ctrl+S "));
}

TEST_F(ExchangeWindowTest, FileNamedAfterNoTableIsRefusedWithItsStem) {
    // The message names what stands before the first dot. MAIN.backup.txt is therefore refused
    // with the name MAIN although that table exists, and a name without a dot gives an empty one.
    const struct {
        const char* fileName;
        const char* message;
    } cases[] = {
        {"MAIN.backup.txt", "В вашем GXT файле нет таблицы MAIN"},
        {"MAIN", "В вашем GXT файле нет таблицы "},
        {"OTHER.txt", "В вашем GXT файле нет таблицы OTHER"},
    };
    OpenTables(kTwoTables);
    const auto before = Texts(Doc());
    for (const auto& c : cases) {
        const auto file = Data(c.fileName);
        // The line is a valid one for MAIN's first entry, so the refusal can come only from the
        // file's name.
        WriteFile(file, TxtKeyField(Doc().Tables[1].Keys()[0].Hash) + " || X\r\n");
        dialogs_.AnswerOpenFile(file);
        Trigger("Importtxt1");
        EXPECT_EQ(TakeOnlyBox(DialogKind::Message), QString::fromUtf8(c.message)) << c.fileName;
        EXPECT_EQ(Label(), QString()) << c.fileName;
    }
    EXPECT_EQ(Texts(Doc()), before);
}

TEST_F(ExchangeWindowTest, CountsEveryReplacedText) {
    // Two entries share one hash; a key listed twice is applied twice.
    const EntrySpec first = Named("A", "one");
    OpenTables({{"MAIN", {first, {first.Hash, "two"}, Named("C", "three")}}});
    const std::string shared = TxtKeyField(Doc().Tables[0].Keys()[0].Hash);
    const std::string single = TxtKeyField(Doc().Tables[0].Keys()[2].Hash);
    const auto file = Data("MAIN.txt");
    WriteFile(file, shared + " || both\r\n" + single + " || first\r\n" + single + " || second\r\n");
    dialogs_.AnswerOpenFile(file);
    Trigger("Importtxt1");

    // The shared hash replaces two entries with one line, and the single key is replaced once by
    // each of its two lines: 2 + 1 + 1 = 4. Lines apply in file order, so "second" is what stays.
    EXPECT_EQ(TakeOnlyBox(DialogKind::Message), Replaced("MAIN", 4));
    const TTable& table = Doc().Tables[0];
    EXPECT_EQ(table.Key(0).Text(), "both");
    EXPECT_EQ(table.Key(1).Text(), "both");
    EXPECT_EQ(table.Key(2).Text(), "second");
}

// Stored by the settings' rule as before, and said so in the import's box:
// with the default map, л and к of «ёлка» come back as l and k, » as a space.
TEST_F(ExchangeWindowTest, ImportReportsWhatStoringAltered) {
    OpenTables(kTwoTables);
    Action("Usedecoding1")->trigger();
    const auto file = Data("MAIN.txt");
    // The text is written as Windows-1251 bytes, six of them for the six characters of «ёлка».
    WriteFile(file,
              TxtKeyField(Doc().Tables[1].Keys()[0].Hash) + " || \xAB\xB8\xEB\xEA\xE0\xBB\r\n");
    dialogs_.AnswerOpenFile(file);
    Trigger("Importtxt1");
    EXPECT_EQ(TakeOnlyBox(DialogKind::Message),
              Replaced("MAIN", 1) +
                  QStringLiteral("\r\n3 characters could not be stored as written "
                                 "(first at ") +
                  QString::fromStdString(files::MessagePath(file)) + QString::fromUtf8(":1: л)"));
    // The expected bytes come from the window's own current settings, so the import has to store
    // text by the same rule, with decoding switched on above.
    EXPECT_EQ(Doc().Tables[1].Key(0).Text(),
              EncodeForStorage("\xAB\xB8\xEB\xEA\xE0\xBB", W().Work().CurrentTextSettings()));
}

TEST_F(ExchangeWindowTest, ExportWithNameNeedsKeyNamesFirst) {
    OpenTables(kTwoTables);
    Type("untouched");  // the label shows the save prompt
    ASSERT_EQ(Label(), QStringLiteral("SAVE Ctrl+S "));
    Trigger("Exportwithname1");
    EXPECT_EQ(TakeOnlyBox(DialogKind::Message), QStringLiteral("Прежде нажмите \"Add Key Name\""));
    // Counts the literal itself: 6 + 1 + 7 + 1 + 14 = 29. Were the source read one byte at a time,
    // the 13 Cyrillic letters would count double and give 42.
    EXPECT_EQ(QStringLiteral("Прежде нажмите \"Add Key Name\"").size(), 29);
    EXPECT_TRUE(FileDialogs().empty());
    EXPECT_EQ(Label(), QStringLiteral("SAVE Ctrl+S "));
}

TEST_F(ExchangeWindowTest, ImportThatCannotReadItsFileChangesNothing) {
    OpenTables(kTwoTables);
    ClickTable(0);
    const auto before = Texts(Doc());
    const auto missing = Data("MAIN.txt");
    // A folder that bears the file's name: it exists but can't be read as a file, which gives a
    // second reason for failure. Both paths end in MAIN.txt, so neither is refused for its name.
    const auto folder = Data("sub") / "MAIN.txt";
    std::filesystem::create_directories(folder);
    const std::pair<std::filesystem::path, std::errc> cases[] = {
        {missing, std::errc::no_such_file_or_directory}, {folder, std::errc::is_a_directory}};
    for (const auto& [file, reason] : cases) {
        dialogs_.AnswerOpenFile(file);
        Trigger("Importtxt1");
        EXPECT_EQ(TakeOnlyBox(DialogKind::Message),
                  QStringLiteral("File ") + ui::FromPath(file) + QStringLiteral(" not found. ") +
                      QString::fromStdString(std::make_error_code(reason).message()) +
                      QStringLiteral("."));
        EXPECT_EQ(Texts(Doc()), before);
        EXPECT_TRUE(W().isVisible());
        EXPECT_FALSE(W().CurrentFile().isEmpty());
        // The selection stays on AUDIO although the file is named after MAIN: the table is not
        // switched when reading fails.
        EXPECT_EQ(ListBox1()->ItemIndex(), 0);
        EXPECT_EQ(Label(), QString());
    }
}

TEST_F(ExchangeWindowTest, ExchangeDialogsStartInTheFolderLastUsedForAnExchange) {
    OpenTables(kTwoTables);
    std::filesystem::create_directories(Data("out"));
    std::filesystem::create_directories(Data("in"));
    WriteFile(Data("in") / "MAIN.txt", "");
    // A cancelled dialog leaves no folder behind, so the second export starts in the GXT file's
    // folder again.
    dialogs_.AnswerSaveFile(std::nullopt);
    Trigger("Exporttxt1");  // nothing used yet: the GXT file's folder
    dialogs_.AnswerSaveFile(Data("out") / "AUDIO.txt");
    Trigger("Exporttxt1");
    dialogs_.AnswerOpenFile(Data("in") / "MAIN.txt");
    Trigger("Importtxt1");
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("ImportWSN");
    dialogs_.AnswerSaveFile(std::nullopt);
    Trigger("Exporttxt1");
    dialogs_.AnswerOpenFile(std::nullopt);  // the GXT file dialog keeps its own folder
    Trigger("OpenGXT1");

    // One folder is shared by export and import and by both formats: the export to out moves the
    // import there, and the import from in moves both the named import and the next export. The
    // record is read whole at the end, so no box is taken in between, as that would clear it.
    std::vector<std::filesystem::path> folders;
    for (const auto& shown : FileDialogs()) folders.push_back(shown.Folder);
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{DataDir(), DataDir(), Data("out"),
                                                           Data("in"), Data("in"), DataDir()}));
}

TEST_F(ExchangeWindowTest, ExportErrorIsReported) {
    OpenTables(kTwoTables);
    dialogs_.AnswerSaveFile(Data("no such folder") / "AUDIO.txt");
    Trigger("Exporttxt1");
    // A failed export shows an Error box, unlike a failed import, which shows a Message. Only the
    // presence of a text is checked, not its wording.
    EXPECT_FALSE(TakeOnlyBox(DialogKind::Error).isEmpty());
    EXPECT_EQ(Label(), QString());
}

TEST_F(ExchangeWindowTest, CommandsDoNothingWithoutAFileOrWhenCancelled) {
    // No file is open yet, so each command has to return before it asks for a path.
    for (const char* command : {"Exporttxt1", "Importtxt1", "Exportwithname1", "ImportWSN"})
        Trigger(command);
    EXPECT_TRUE(FileDialogs().empty());
    EXPECT_TRUE(TakeBoxes().empty());

    OpenTables(kTwoTables);
    const auto before = Texts(Doc());
    // An empty answer stands for Cancel; the commands then have to end without a box, as nothing
    // went wrong.
    dialogs_.AnswerSaveFile(std::nullopt);
    dialogs_.AnswerOpenFile(std::nullopt);
    Trigger("Exporttxt1");
    Trigger("Importtxt1");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Texts(Doc()), before);
}

}  // namespace
}  // namespace korvat::testing
