// The window fits long texts and its screen: texts wrap at word boundaries,
// Open Original keeps the window on the screen it is on, status bar parts
// are cut short with the whole text as tooltip, "Resizable window" lets the
// lists and panes grow; and the dialogs start where the user worked last.
// Run on two screens side by side (two_screens.json): 1280 x 1024 and, to
// its right, 1024 x 768.

#include <QAction>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "filesystem/file_io.h"
#include "transcoding/font_map.h"
#include "window/eliding_label.h"
#include "window_fixture.h"
#include "workspace/ini_file.h"

namespace korvat::testing {
namespace {

using WindowFit = WindowTest;

// 457 characters of words, as long as the longest text a translator met.
std::string LongText() {
    std::string text;
    for (int i = 0; text.size() < 457; ++i) text += "word" + std::to_string(i % 10) + "xx ";
    text.resize(457);
    return text;
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

QString ScreenNames() {
    QStringList names;
    for (const QScreen* screen : QGuiApplication::screens()) names << screen->name();
    return names.join(QStringLiteral(", "));
}

// Every line of the box's first paragraph but the last ends at a blank,
// and there is more than one.
void ExpectWrappedAtWords(QPlainTextEdit& box) {
    const QTextBlock block = box.document()->firstBlock();
    const QTextLayout* layout = block.layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_GT(layout->lineCount(), 1) << box.objectName().toStdString();
    const QString text = block.text();
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        EXPECT_EQ(text.at(start - 1), QLatin1Char(' ')) << "line " << i;
    }
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
}

TEST_F(WindowFit, LongTextsWrapAtWordBoundariesInTheTextBoxAndThePane) {
    const auto original = MakeGxt("american.gxt", {{"MAIN", {{0x1, LongText()}}}});
    const auto translation = MakeGxt("russian.gxt", {{"MAIN", {{0x1, LongText()}}}});
    Start();
    W().show();
    Open(translation);
    dialogs_.AnswerOpenFile(original);
    Trigger("OpenOriginal1");
    Idle();
    ExpectWrappedAtWords(*RichEdit1());
    ExpectWrappedAtWords(*RichEdit2());
    EXPECT_EQ(TextBoxBytes(), LongText()) << "wrapping adds no line breaks to the text";
}

TEST_F(WindowFit, OpenOriginalKeepsTheWindowOnTheScreenItIsOn) {
    const auto original = MakeGxt("american.gxt", {{"MAIN", {{0x1, "Hello"}}}});
    const auto translation = MakeGxt("russian.gxt", {{"MAIN", {{0x1, "Privet"}}}});
    struct Case {
        const char* screen;
        bool narrowed;  // the screen is narrower than the window with its pane
    };
    for (const Case& c : {Case{"wide", false}, Case{"narrow", true}}) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = ScreenNamed(QString::fromLatin1(c.screen));
        // Qt's offscreen platform of the Windows build (run under Wine) reads
        // no screens' file: one screen of its own.
        if (screen == nullptr)
            GTEST_SKIP() << "no screen '" << c.screen << "', only: " << ScreenNames().toStdString();
        const QRect room = screen->availableGeometry();
        Start();
        // Near the right edge of the screen, where the wider window would run off it.
        W().move(room.right() - W().frameGeometry().width() - 20, room.top() + 30);
        W().show();
        Open(translation);
        dialogs_.AnswerOpenFile(original);
        Trigger("OpenOriginal1");
        EXPECT_TRUE(room.contains(W().frameGeometry()))
            << room.right() << " " << W().frameGeometry().right();
        const int grown = TmainF::kClientWidth + TmainF::kPaneWidth + 6;
        if (c.narrowed)
            EXPECT_LT(Client()->width(), grown);
        else
            EXPECT_EQ(Client()->width(), grown);
        EXPECT_GT(RichEdit1()->width(), 0);
        EXPECT_LE(RichEdit1()->geometry().right(), RichEdit2()->x());
        EXPECT_LE(RichEdit2()->geometry().right(), Client()->width());
        Finish();
    }
}

TEST_F(WindowFit, StatusBarPartsAreCutShortWithTheWholeTextAsTooltip) {
    const std::string name = std::string(90, 'n') + ".gxt";
    Start();
    W().show();
    Open(MakeSample(name));
    Idle();
    auto* panel = Find<ui::ElidingLabel>("StatusPanel0");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QString::fromStdString("  " + name));
    EXPECT_TRUE(panel->IsElided());
    EXPECT_TRUE(panel->ShownText().endsWith(QChar(0x2026)));
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(panel, &tip);
    EXPECT_EQ(panel->toolTip(), panel->text());

    // A part wide enough shows its whole text and no tooltip.
    ui::ElidingLabel roomy;
    roomy.setFixedWidth(400);
    roomy.setText(QStringLiteral(" GTA SA"));
    EXPECT_FALSE(roomy.IsElided());
    EXPECT_EQ(roomy.ShownText(), " GTA SA");
    roomy.setToolTip(QStringLiteral("stale"));
    QCoreApplication::sendEvent(&roomy, &tip);
    EXPECT_TRUE(roomy.toolTip().isEmpty());
}

TEST_F(WindowFit, TheStatusBarNamesTheFontMapInUseInGtaSaMode) {
    Start();
    Idle();
    EXPECT_EQ(Find<QLabel>("FontMapPanel")->text(), "font map: default");
    Finish();

    files::SafeWriteFile(ProgramDir() / "FONTS.fmp", FontMapFileBytes(MapCodes));
    Start();
    Idle();
    EXPECT_EQ(Find<QLabel>("FontMapPanel")->text(), "font map: FONTS.fmp");
    Trigger("GTASA1");
    Idle();
    EXPECT_EQ(Find<QLabel>("FontMapPanel")->text(), "");
    EXPECT_TRUE(dialogs_.Shown().empty()) << "information only";
}

TEST_F(WindowFit, AResizableWindowGrowsItsListsAndPanesAndKeepsItsSize) {
    Start();
    EXPECT_FALSE(Action("ResizableWindow1")->isChecked());
    EXPECT_EQ(W().minimumSize(), W().maximumSize()) << "the fixed border by default";
    const QRect list = ListBox2()->geometry();
    const QRect box = RichEdit1()->geometry();

    Trigger("ResizableWindow1");
    EXPECT_TRUE(Action("ResizableWindow1")->isChecked());
    EXPECT_NE(W().minimumSize(), W().maximumSize());
    EXPECT_EQ(Client()->size(), QSize(TmainF::kClientWidth, TmainF::kClientHeight))
        << "the same size until the user drags the border";
    W().show();
    // The user drags the border (within the smallest screen a test may have).
    W().resize(760, 540 + W().menuBar()->height());
    ASSERT_EQ(Client()->size(), QSize(760, 540));
    EXPECT_GT(ListBox2()->width(), list.width());
    EXPECT_GT(ListBox2()->height(), list.height());
    EXPECT_GT(RichEdit1()->width(), box.width());
    EXPECT_GT(RichEdit1()->height(), box.height());
    EXPECT_LE(ListBox2()->geometry().right(), RichEdit1()->x());
    Finish();
    const IniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("WINDOW", "Resizable", ""), "1");
    EXPECT_EQ(ini.ReadString("WINDOW", "Width", ""), "760");
    EXPECT_EQ(ini.ReadString("WINDOW", "Height", ""), "540");

    Start();
    EXPECT_TRUE(Action("ResizableWindow1")->isChecked());
    EXPECT_EQ(Client()->size(), QSize(760, 540));
    Trigger("ResizableWindow1");
    EXPECT_EQ(Client()->size(), QSize(TmainF::kClientWidth, TmainF::kClientHeight));
    EXPECT_EQ(ListBox2()->geometry(), list);
    EXPECT_EQ(RichEdit1()->geometry(), box);
    EXPECT_EQ(W().minimumSize(), W().maximumSize());
}

TEST_F(WindowFit, TheReplaceDialogPutsTheFocusInTextToFindEveryTime) {
    Start();
    Open(MakeSample());
    // Each opening leaves the focus elsewhere and closes the dialog one way.
    const char* closings[] = {"ExitBTN", "ReplaBTN", "ExitBTN", nullptr};
    for (const char* closing : closings) {
        SCOPED_TRACE(closing ? closing : "last");
        EXPECT_TRUE(WithModal("Replase1", "replasF", [&](QDialog& dialog) {
            EXPECT_EQ(dialog.focusWidget(), FindNamed<QLineEdit>(dialog, "FindEdit"));
            if (closing == nullptr) return;
            FindNamed<QLineEdit>(dialog, "FindEdit")->setText("zzz");
            FindNamed<QLineEdit>(dialog, "RepEdit")->setFocus();
            FindNamed<QPushButton>(dialog, closing)->click();
        }));
    }
}

// Open GXT and Save As: the open file's folder, else the last one used,
// else Documents; Open Original: the last original's folder, kept across a
// restart.
TEST_F(WindowFit, FileDialogsStartWhereTheUserWorkedLast) {
    std::filesystem::create_directories(Data("a"));
    std::filesystem::create_directories(Data("b"));
    const auto inA = MakeSample("a/one.gxt");
    const auto inB = MakeSample("b/original.gxt");
    const auto folderOf = [&](const char* action) {
        dialogs_.ClearShown();
        dialogs_.AnswerOpenFile(std::nullopt);
        Trigger(action);
        return dialogs_.Shown().empty() ? std::filesystem::path("?")
                                        : dialogs_.Shown().back().Folder;
    };
    Start();
    EXPECT_EQ(folderOf("OpenGXT1"), DocumentsDir());
    EXPECT_EQ(folderOf("OpenOriginal1"), DocumentsDir());
    Open(inA);
    EXPECT_EQ(folderOf("OpenGXT1"), Data("a"));
    dialogs_.ClearShown();
    dialogs_.AnswerSaveFile(std::nullopt);
    Trigger("SaveAs1");
    ASSERT_FALSE(dialogs_.Shown().empty());
    EXPECT_EQ(dialogs_.Shown().back().Folder, Data("a"));
    EXPECT_EQ(folderOf("OpenOriginal1"), Data("a"));
    dialogs_.AnswerOpenFile(inB);
    Trigger("OpenOriginal1");
    Trigger("CloseOriginal1");
    EXPECT_EQ(folderOf("OpenOriginal1"), Data("b"));
    Trigger("CloseFile1");
    EXPECT_EQ(folderOf("OpenGXT1"), Data("a")) << "the last one used";
    Finish();

    Start();
    EXPECT_EQ(folderOf("OpenGXT1"), Data("a"));
    EXPECT_EQ(folderOf("OpenOriginal1"), Data("b"));
}

}  // namespace
}  // namespace korvat::testing
