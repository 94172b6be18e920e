/*
 * Drives the font map dialog through its named cells and buttons, and compares what the cells
 * show, which boxes appear and what ends up in FONTS.fmp. Cells count from 1 and codes from 0x20,
 * so cell i stands for code i + 31 and for byte 8 + (i - 1) of the file: cell 34 is "A" and byte
 * 41. Apart from the last test the dialog is shown without its modal loop, so that a test can go
 * on typing and clicking. Answers to file dialogs and file faults are set up before the click that
 * meets them.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "exchange_window_fixture.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "transcoding/font_map.h"
#include "window/alfabet.h"
#include "window/platform/cp1251_text.h"

namespace korvat::testing {
namespace {

class FontMapDialogTest : public ExchangeWindowTest {
  protected:
    TFonts& Dialog() { return *Find<TFonts>("Fonts"); }
    // FindNamed ends the whole program when the name is missing, so i has to stay within the cells
    // 1 to 144.
    QLineEdit* CellEdit(int i) {
        return FindNamed<QLineEdit>(Dialog(),
                                    QStringLiteral("Edit%1").arg(i).toLatin1().constData());
    }
    QString Cell(int i) { return CellEdit(i)->text(); }
    void SetCell(int i, const QString& text) { CellEdit(i)->setText(text); }
    QPushButton* Button(const char* name) { return FindNamed<QPushButton>(Dialog(), name); }
    void Click(const char* button) { Button(button)->click(); }
    std::filesystem::path FmpPath() const { return ProgramDir() / "FONTS.fmp"; }
    // Shown without a modal loop of its own, and without the Busy that
    // "Fonts" sets, so that the dialog's own guard is what keeps the prompt away.
    void ShowDialog() { Dialog().show(); }
    void ImportDtf(const std::string& bytes) {
        const auto path = Data("FONTS.dtf");
        files::SafeWriteFile(path, bytes);
        // The answer has to be waiting before the click, because the button asks for the file
        // while the click is still being handled.
        dialogs_.AnswerOpenFile(path);
        Click("BitBtn3");
    }
};

// The default map as the cells show it and as "Save Changes" writes it.
std::string DefaultFileBytes() {
    // The length is passed because the header holds zero bytes; without it the string would stop
    // after five characters.
    std::string bytes("FONT\x90\0\0\0", 8);
    for (int code = 0x20; code <= 0x7D; ++code) bytes += static_cast<char>(code);
    // The slot of 0x7E holds a bracket instead of "~"; this is the 95th code, which cell 95 shows.
    // In all the file has 8 + 94 + 1 + 49 + 4 = 156 bytes.
    bytes += '(';
    for (int code = 0x7F; code <= 0xAF; ++code) bytes += static_cast<char>(code);
    bytes.append(4, '\0');
    return bytes;
}

TEST_F(FontMapDialogTest, LaysOutTheCellsInSlotOrder) {
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Fonts"));
    EXPECT_EQ(Dialog().size(), QSize(386, 255));
    // The samples sit at the ends of the rows of 16: cell 16 closes the first row, cell 17 opens
    // the second at (0, 24), and cell 144 lies at (24 * 15, 24 * 8) = (360, 192).
    for (int i : {1, 16, 17, 95, 144}) {
        const QLineEdit* cell = Dialog().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->geometry(), QRect(24 * ((i - 1) % 16), 24 * ((i - 1) / 16), 24, 21)) << i;
        EXPECT_EQ(cell->maxLength(), 1);
    }
    EXPECT_EQ(CellEdit(1)->nextInFocusChain(), CellEdit(2));
    EXPECT_EQ(Button("BitBtn1")->text(), QStringLiteral("Save Changes"));
    EXPECT_EQ(Button("BitBtn3")->text(), QStringLiteral("Import FONTS.dtf"));
    EXPECT_EQ(Button("BitBtn2")->text(), QStringLiteral("Canceal"));
    // A cancelled file dialog is still recorded, so its filter can be checked without importing
    // anything.
    dialogs_.AnswerOpenFile(std::nullopt);
    Click("BitBtn3");
    ASSERT_EQ(FileDialogs().size(), 1u);
    EXPECT_EQ(FileDialogs()[0].Text, QStringLiteral("FONTS.dtf|*.dtf"));
}

TEST_F(FontMapDialogTest, ShowsTheDefaultMapWithoutFontsFile) {
    ShowDialog();
    EXPECT_EQ(Cell(1), QStringLiteral(" "));
    EXPECT_EQ(Cell(2), QStringLiteral("!"));
    EXPECT_EQ(Cell(94), QStringLiteral("}"));
    EXPECT_EQ(Cell(95), QStringLiteral("("));
    EXPECT_EQ(Cell(96), ui::BytesToQString("\x7F"));
    EXPECT_EQ(Cell(97), ui::BytesToQString("\x80"));
    EXPECT_EQ(Cell(144), ui::BytesToQString("\xAF"));
    // The first cell starts out selected. As a cell takes one character only, a key typed into a
    // full cell without a selection would be refused.
    EXPECT_EQ(CellEdit(1)->selectedText(), QStringLiteral(" "));
}

TEST_F(FontMapDialogTest, EachShowingReloadsTheFileAndZeroShowsEmpty) {
    auto map = MapCodes;
    map[0] = 'Z';
    map[1] = 0;
    // The map counts from 0 and the cells from 1, so entry 33 appears in cell 34; 0xC0 is the
    // Cyrillic "А" in CP1251.
    map[33] = 0xC0;
    files::SafeWriteFile(FmpPath(), FontMapFileBytes(map));
    ShowDialog();
    EXPECT_EQ(Cell(1), QStringLiteral("Z"));
    EXPECT_EQ(Cell(2), QString());
    EXPECT_EQ(Cell(34), QStringLiteral("А"));
    // This edit is never saved. The second showing must bring back "Z" from the file, not the "Q"
    // left in the cell.
    SetCell(1, QStringLiteral("Q"));
    Click("BitBtn2");
    EXPECT_FALSE(Dialog().isVisible());
    ShowDialog();
    EXPECT_EQ(Cell(1), QStringLiteral("Z"));
}

TEST_F(FontMapDialogTest, SavingWithoutChangesWritesTheDefaultFile) {
    ShowDialog();
    Click("BitBtn1");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(files::ReadWholeFile(FmpPath()), DefaultFileBytes());
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(FontMapDialogTest, ClearedCellsAreWrittenAsSpaceAndBarAndShownAgain) {
    OpenTables({{"MAIN", {Named("TITLE", "ABC")}}});
    Action("Usedecoding1")->trigger();
    ShowDialog();
    // An empty first cell is saved as a space, while any later cell left empty or blank is saved
    // as a bar. "ABC" therefore reads "||Ж" afterwards, with "Ж" stored as its CP1251 code 0xC6.
    SetCell(1, QString());
    SetCell(34, QString());            // the code of "A"
    SetCell(35, QStringLiteral(" "));  // the code of "B"
    SetCell(36, QStringLiteral("Ж"));  // the code of "C"
    Click("BitBtn1");

    const std::string bytes = files::ReadWholeFile(FmpPath());
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(bytes[8], ' ');
    EXPECT_EQ(bytes[8 + 33], '|');
    EXPECT_EQ(bytes[8 + 34], '|');
    EXPECT_EQ(bytes[8 + 35], '\xC6');
    // The open entry is shown through the new map at once, without being selected again.
    EXPECT_EQ(RichEdit1()->toPlainText(), QStringLiteral("||Ж"));
    EXPECT_EQ(MapDecode("A", W().Work().FontMap()), "|");
    EXPECT_NE(Label(), QStringLiteral("SAVE Ctrl+S "));
}

TEST_F(FontMapDialogTest, FailedSaveKeepsTheDialogAndTheOldFile) {
    files::SafeWriteFile(FmpPath(), DefaultFileBytes());
    ShowDialog();
    SetCell(2, QStringLiteral("x"));
    // Armed only after the old file is written and the dialog has loaded it, so that the failure
    // falls on the save and not on the preparation.
    files::testing::FailNthOperation(1);
    Click("BitBtn1");
    files::testing::Reset();
    EXPECT_FALSE(TakeOnlyBox(DialogKind::Error).isEmpty());
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(files::ReadWholeFile(FmpPath()), DefaultFileBytes());
    EXPECT_EQ(Cell(2), QStringLiteral("x"));
}

TEST_F(FontMapDialogTest, ImportTakesTheFirstSymbolLine) {
    ShowDialog();
    // Ten letters and two blanks follow the first SYMB, so cells 1 to 10 get "А" to "Й" and all
    // the checked cells after them a space. The second SYMB line must not replace them.
    ImportDtf(
        "NAME=Game\r\nSYMB=\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9  \r\nSYMB=abcdefghijklmno\r\n");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Cell(1), QStringLiteral("А"));
    EXPECT_EQ(Cell(10), QStringLiteral("Й"));
    for (int i : {11, 12, 100, 144}) EXPECT_EQ(Cell(i), QStringLiteral(" ")) << i;
    EXPECT_FALSE(files::FileExists(FmpPath()));  // nothing is stored before "Save Changes"
}

TEST_F(FontMapDialogTest, ImportWithoutSymbolLineLeavesTheCells) {
    ShowDialog();
    SetCell(5, QStringLiteral("q"));
    ImportDtf("NAME=Game\nsymb=lower case does not count\n");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Cell(5), QStringLiteral("q"));
    // Cell 6 still has its default, code 6 + 31 = 0x25, so neither typed nor untouched cells were
    // cleared.
    EXPECT_EQ(Cell(6), QStringLiteral("%"));
}

TEST_F(FontMapDialogTest, MissingDescriptionKeepsDialogAndCells) {
    ShowDialog();
    SetCell(5, QStringLiteral("q"));
    // A folder cannot be opened as a description any more than a missing file.
    const auto folder = Data("folder.dtf");
    std::filesystem::create_directory(folder);
    for (const auto& chosen : {Data("gone.dtf"), folder}) {
        dialogs_.AnswerOpenFile(chosen);
        Click("BitBtn3");
        EXPECT_EQ(TakeOnlyBox(DialogKind::Error), QStringLiteral("Файл FONTS.dtf не найден."))
            << chosen;
        EXPECT_TRUE(Dialog().isVisible());
        EXPECT_TRUE(W().isVisible());
        EXPECT_EQ(Cell(5), QStringLiteral("q"));
    }

    // Cancelling the choice is no error and brings up no box.
    dialogs_.AnswerOpenFile(std::nullopt);
    Click("BitBtn3");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FontMapDialogTest, DescriptionThatFailsWhileReadKeepsTheCells) {
    ShowDialog();
    SetCell(5, QStringLiteral("q"));
    const auto path = Data("FONTS.dtf");
    files::SafeWriteFile(path, "SYMB=abcdef\r\n");
    dialogs_.AnswerOpenFile(path);
    files::testing::FailNthOperation(2);  // the file opens, its first read fails
    Click("BitBtn3");
    files::testing::Reset();
    // A failed read is told in a Message box, unlike the Error box for a file that does not open.
    // Cell 1 keeps its space instead of taking the "a" of the description.
    EXPECT_EQ(TakeOnlyBox(DialogKind::Message),
              QStringLiteral("Не удалось прочитать строку из файла"));
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Cell(1), QStringLiteral(" "));
    EXPECT_EQ(Cell(5), QStringLiteral("q"));
}

TEST_F(FontMapDialogTest, FontsOpensTheDialogOnlyInGtaSaMode) {
    // The mode is on at the start, so the first trigger turns it off and the later one turns it on
    // again.
    Trigger("GTASA1");
    ASSERT_FALSE(W().Work().GTASA());
    Trigger("Fonts1");
    EXPECT_FALSE(Dialog().isVisible());

    Trigger("GTASA1");
    bool shownModal = false;
    bool busyWhileShown = false;
    // "Fonts1" does not return while the dialog runs its modal loop, so the look at it is queued
    // beforehand and runs inside that loop. Its click on the cancel button also ends the loop;
    // without it the test would hang.
    QTimer::singleShot(0, &Dialog(), [&] {
        shownModal = Dialog().isVisible() && Dialog().isModal();
        busyWhileShown = W().IsBusy();
        Click("BitBtn2");
    });
    Trigger("Fonts1");
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(busyWhileShown);
    EXPECT_FALSE(W().IsBusy());
    EXPECT_FALSE(Dialog().isVisible());
}

}  // namespace
}  // namespace korvat::testing
