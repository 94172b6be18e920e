// The window's controls, menu and the places FormResize gives them.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <string_view>
#include <vector>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

using Layout = WindowTest;

// The figures for the default client area of 687 x 460. Several follow from its edges: Label1
// starts at half the width, 687 / 2 = 343, and Image1 at 687 - 42 = 645 and 460 - 63 = 397. Panel1
// ends where the status bar begins, at 460 - 21 = 439.
TEST_F(Layout, InitialClientAreaFigures) {
    Start();
    EXPECT_EQ(Client()->size(), QSize(687, 460));
    EXPECT_EQ(StatusBar1()->height(), 21);
    EXPECT_EQ(Label1()->pos(), QPoint(343, 402));
    EXPECT_EQ(Image1()->pos(), QPoint(645, 397));
    EXPECT_EQ(RichEdit1()->height(), 389);
    EXPECT_EQ(RichEdit1()->x(), 136);
    // The file name's panel fills what the others leave, the font map's note included.
    EXPECT_EQ(Find<QLabel>("StatusPanel0")->width(), 522 - TmainF::kFontMapPanelWidth);
    EXPECT_EQ(Find<QLabel>("StatusPanel1")->width(), 60);
    EXPECT_EQ(Find<QLabel>("StatusPanel2")->width(), 100);
    EXPECT_EQ(Edit1()->geometry(), QRect(136, 408, 161, 21));
    EXPECT_EQ(ListBox1()->geometry(), QRect(0, 0, 129, 224));
    EXPECT_EQ(Panel1()->geometry(), QRect(0, 0, 129, 439));
    EXPECT_EQ(ListBox3()->geometry(), QRect(424, 8, 249, 97));
}

// The same rules at another size show which figures move with the window. The text box keeps 71
// pixels free below its height, 460 - 71 = 389 before and 600 - 71 = 529 now, and Label1 moves to
// 600 - 58 = 542. The file name's panel gives up 165 pixels and the font map's note, whatever the
// width.
TEST_F(Layout, ResizedClientAreaFigures) {
    Start();
    W().SetClientSize(800, 600);
    EXPECT_EQ(Label1()->x(), 400);
    EXPECT_EQ(RichEdit1()->height(), 529);
    EXPECT_EQ(Label1()->y(), 600 - 27 - 21 - 10);
    EXPECT_EQ(Image1()->pos(), QPoint(800 - 42, 600 - 63));
    EXPECT_EQ(Find<QLabel>("StatusPanel0")->width(), 800 - 165 - TmainF::kFontMapPanelWidth);
    EXPECT_EQ(StatusBar1()->geometry(), QRect(0, 579, 800, 21));
}

// Showing a window can bring further resize events, so the figures are checked once more after it.
TEST_F(Layout, ShownWindowKeepsTheFigures) {
    Start();
    W().show();
    EXPECT_EQ(Client()->size(), QSize(687, 460));
    EXPECT_EQ(Label1()->pos(), QPoint(343, 402));
    EXPECT_EQ(W().windowTitle(), "Korvat_Editor");
}

TEST_F(Layout, MenuItemsCarryTheirCaptionsMnemonicsAndShortcuts) {
    Start();
    struct Item {
        const char* name;
        const char* caption;  // '&' marks the mnemonic, the only change to the caption
        const char* shortcut;
    };
    // The outer list follows the menu bar and each inner list its menu from top to bottom,
    // separators left out. Adding, moving or renaming an item in the window means changing the
    // same place here.
    const std::vector<std::vector<Item>> menus = {
        {{"OpenGXT1", "&Open GXT", "Ctrl+O"},
         {"Reopen1", "&Reopen", ""},
         {"EarlierVersions1", "Earlier &Versions...", ""},
         {"Save1", "&Save", "Ctrl+S"},
         {"SaveAndNextUntranslated1", "Save and &Next Untranslated", "Ctrl+Return"},
         {"SaveAs1", "Save &As...", ""},
         {"CloseFile1", "&Close File", ""},
         {"OpenOriginal1", "Open Or&iginal...", ""},
         {"CloseOriginal1", "Close Origina&l", ""},
         {"UpdatetoNewOriginal1", "Update to New Ori&ginal...", ""},
         {"Exit1", "E&xit", "Ctrl+Q"}},
        {{"Undo1", "&Undo", "Ctrl+Z"},
         {"Redo1", "Re&do", "Ctrl+Y"},
         {"Fonts1", "&Fonts", ""},
         {"Find1", "Find &Name", "Ctrl+N"},
         {"FindString1", "Find &String", "Ctrl+F"},
         {"Findnext1", "Find Ne&xt", "F3"},
         {"Replase1", "&Replase...", "Ctrl+R"},
         {"FindNextUntranslated1", "Find Next Un&translated", "F4"},
         {"Filter1", "Fi&lter Entries", "Ctrl+L"},
         {"FillIdentical1", "Fill Identi&cal", ""},
         {"MarkasReviewed1", "Mark as Re&viewed", ""},
         {"KeepasOriginal1", "&Keep as Original", ""},
         {"NotforTranslation1", "Not for Tr&anslation", ""},
         {"Exporttxt1", "&Export (txt)", ""},
         {"Importtxt1", "&Import (txt)", ""},
         {"Exportwithname1", "Export &with name", ""},
         {"ImportWSN", "Import wit&h name", ""},
         {"ExportPO1", "Export (&PO)...", ""},
         {"ImportPO1", "Imp&ort (PO)...", ""}},
        {{"AddTab1", "&Add", ""}, {"Delete1", "&Delete", ""}},
        {{"CreateBak1", "Create .&bak", ""},
         {"GTASA1", "&GTASA", ""},
         {"Usedecoding1", "&Use decoding", ""},
         {"AskToSave1", "Ask to save &typed text", ""},
         {"ResizableWindow1", "&Resizable window", ""},
         {"AddKeyName1", "Add &Key Name", ""},
         {"DecodeOriginal1", "&Decode original", ""},
         {"Checks1", "C&hecks...", ""},
         {"Glossary1", "Gl&ossary...", ""}},
        {{"Problems1", "&Problems", ""}, {"Statistics1", "&Statistics...", ""}},
    };
    const QList<QAction*> bar = W().menuBar()->actions();
    QStringList titles;
    for (QAction* menu : bar) titles << menu->text();
    // The order counts beyond this test: the keyboard tests reach the menus by their position in
    // the bar.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "E&ntry", "&Config", "&View"}));
    // Stops the test here if the numbers differ, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));

    for (std::size_t m = 0; m < menus.size(); ++m) {
        QStringList captions;
        // An item that opens a submenu is listed under the submenu's object name, any other under
        // its action's own. Name and caption are joined, as in "Save1|&Save", so one comparison
        // finds missing, extra, misplaced and renamed items.
        for (QAction* action : bar[static_cast<qsizetype>(m)]->menu()->actions())
            if (!action->isSeparator())
                captions << (action->menu() ? action->menu()->objectName() : action->objectName()) +
                                "|" + action->text();
        QStringList expected;
        for (const auto& item : menus[m]) {
            expected << QString::fromLatin1(item.name) + "|" + QString::fromLatin1(item.caption);
            // Only its name and caption are compared. A submenu's name sits on the menu object,
            // where a search for an action would not find it.
            if (std::string_view(item.name) == "Reopen1") continue;
            auto* action = W().findChild<QAction*>(item.name);
            ASSERT_NE(action, nullptr) << item.name;
            // toString gives the portable form by default, so "Ctrl+Return" is expected on every
            // platform; an item without a shortcut gives an empty string.
            EXPECT_EQ(action->shortcut().toString(), item.shortcut) << item.name;
        }
        EXPECT_EQ(captions, expected) << "menu " << m;
        // Within one menu no two items share a letter.
        QString letters;
        // The letters are gathered anew for each menu, so "S" may serve both "&Save" in File and
        // "Find &String" in Edit. They are compared in lower case because a mnemonic ignores case:
        // "E&xit" adds "x", and a second item marked with "X" in that menu would fail.
        for (const auto& item : menus[m]) {
            const QString caption = QString::fromLatin1(item.caption);
            // A caption without a mark would count with its first letter, since indexOf then gives
            // -1 and -1 + 1 is 0.
            const QChar letter = caption.at(caption.indexOf('&') + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << item.caption;
            letters += letter;
        }
    }
}

}  // namespace
}  // namespace korvat::testing
