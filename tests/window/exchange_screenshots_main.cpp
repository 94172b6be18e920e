// Draws the font map dialog and the open token palette over a sample file
// and saves them as PNGs: exchange_screenshots OUT_FOLDER WORK_FOLDER writes
// OUT_FOLDER/font-map.png and OUT_FOLDER/palette.png. Meant for Xvfb, so the
// real platform draws the windows.

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <iostream>

#include "document/CRC32u.h"
#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "found_controls.h"
#include "transcoding/font_map.h"
#include "window/alfabet.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window/platform/qt_dialogs.h"

namespace {

using namespace korvat;

// A Russian font map: the upper slots draw Cyrillic letters.
std::string RussianFontMap() {
    // Works on a copy, so the MapCodes that the rest of the program uses stays as it was.
    auto map = MapCodes;
    const std::string letters =
        ui::QStringToBytes(QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"));
    // The literal holds 32 capitals and 16 small letters, one byte each after conversion, so the
    // copy fills indexes 96 to 143. A longer literal would run past the 144 slots of the map.
    std::copy(letters.begin(), letters.end(), map.begin() + 96);
    return FontMapFileBytes(map);
}

GxtDocument SampleDocument() {
    GxtDocument doc;
    TTable table;
    std::string("MAIN").copy(table.Name, sizeof table.Name);
    for (const char* name : {"INTRO1", "INTRO2", "TITLE"})
        table.AddKey(Crc32KeyHash(name), "~g~Press ~k~~PED_FIREWEAPON~ to shoot.~n~");
    doc.Tables.push_back(table);
    return doc;
}

bool Save(const QPixmap& picture, const std::filesystem::path& file) {
    if (picture.save(ui::FromPath(file), "PNG")) return true;
    std::cerr << "cannot write " << file << "\n";
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: exchange_screenshots OUT_FOLDER WORK_FOLDER\n";
        return 2;
    }
    const auto out = ui::ToPath(QString::fromLocal8Bit(argv[1]));
    const auto work = ui::ToPath(QString::fromLocal8Bit(argv[2]));
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(work);
    files::SafeWriteFile(work / "FONTS.fmp", RussianFontMap());
    GxtDocument doc = SampleDocument();
    WriteGxt(doc, work / "american.gxt", false);

    ui::QtDialogs dialogs;
    WindowEnvironment environment{work, work, &dialogs};
    TmainF window(environment);
    window.CreateDialogs();
    window.show();
    window.OpenAtStart({QStringLiteral("Korvat_Editor"), ui::FromPath(work / "american.gxt")});

    // The font map dialog shown without its modal loop, to be drawn.
    auto* fonts = testing::FindNamed<QDialog>(window, "Fonts");
    fonts->show();
    QApplication::processEvents();
    const bool fontsSaved = Save(fonts->grab(), out / "font-map.png");
    fonts->hide();

    auto* box = testing::FindNamed<QPlainTextEdit>(window, "RichEdit1");
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(10);
    box->setTextCursor(cursor);
    box->setFocus();
    QTest::keyClick(box, '~');
    testing::FindNamed<QListWidget>(window, "ListBox3")->setCurrentRow(4);
    QApplication::processEvents();
    const bool paletteSaved = Save(window.grab(), out / "palette.png");
    return fontsSaved && paletteSaved ? 0 : 1;
}
