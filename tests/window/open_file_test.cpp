// Files that come from outside the window: the one named on the command
// line ("Open with" of a file manager) and one dropped on the window.

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "window/platform/paths.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

using OpenFromOutside = WindowTest;

// A path given from outside is shown as the system writes it: on Windows the
// temporary folder may come with '/', the window shows backslashes throughout.
QString AsTheSystemWritesIt(const QString& path) { return QDir::toNativeSeparators(path); }

// Builds what a file manager sends: one local-file URL per path. The caller owns the result and
// has to keep it until the event is handled, since the event holds only a pointer to it.
std::unique_ptr<QMimeData> FileDrag(const QList<std::filesystem::path>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& path : paths) urls << QUrl::fromLocalFile(ui::FromPath(path));
    data->setUrls(urls);
    return data;
}

// Sends a drag entering `target` with the data; true when it is accepted.
bool DragEnter(QWidget* target, const QMimeData& data) {
    // A drag event starts out ignored, so an accepted one was taken by the target or by a parent
    // that QApplication passed it on to.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

// QApplication hands a drop to the widget that accepted the drag before it, so DragEnter() with
// the same data has to come first.
void Drop(QWidget* target, const QMimeData& data) {
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST_F(OpenFromOutside, TheFileNamedOnTheCommandLineOpensAtStart) {
    const auto file = MakeSample("given.gxt");
    Start();
    // Arguments come as in argv: the program first, the file after it.
    W().OpenAtStart({"Korvat_Editor", PathText(file)});
    EXPECT_EQ(W().CurrentFile(), AsTheSystemWritesIt(PathText(file)));
    EXPECT_EQ(ListBox1()->Count(), 2);
    EXPECT_EQ(RichEdit1()->toPlainText(), "first");
    EXPECT_EQ(W().RecentFiles().value(0), AsTheSystemWritesIt(PathText(file)));
    EXPECT_TRUE(dialogs_.Shown().empty()) << "no dialog: the file is given";
}

TEST_F(OpenFromOutside, WithoutAFileNothingOpensAndAMissingOneIsReportedAsOpenDoes) {
    Start();
    W().OpenAtStart({"Korvat_Editor"});
    EXPECT_TRUE(W().CurrentFile().isEmpty());
    EXPECT_EQ(Label1()->text(), "Korvat_Editor by Ostrin ");
    EXPECT_TRUE(dialogs_.Shown().empty());

    // A missing file is reported once, by name, and leaves the window as it was: no file and a
    // disabled text box.
    W().OpenAtStart({"Korvat_Editor", PathText(Data("gone.gxt"))});
    ASSERT_EQ(dialogs_.Texts(DialogKind::Error).size(), 1);
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error)[0].contains("gone.gxt"));
    EXPECT_TRUE(W().CurrentFile().isEmpty());
    EXPECT_FALSE(RichEdit1()->isEnabled());
}

TEST_F(OpenFromOutside, ADroppedGxtFileOpensAsOpenGxtDoes) {
    const auto first = MakeSample("first.gxt");
    // The upper-case extension checks that letter case does not matter.
    const auto dropped = MakeGxt("Dropped.GXT", {{"ONLY", {{5, "dropped text"}}}});
    Start();
    W().show();
    Open(first);
    // Key names are switched on so that the check below can see the drop end them, as opening a
    // file does.
    ShowKeyNames();

    const auto data = FileDrag({dropped});
    EXPECT_TRUE(DragEnter(&W(), *data));
    Drop(&W(), *data);
    EXPECT_EQ(W().CurrentFile(), AsTheSystemWritesIt(PathText(dropped)));
    EXPECT_EQ(ListBox1()->Row(0), "ONLY");
    EXPECT_EQ(RichEdit1()->toPlainText(), "dropped text");
    EXPECT_FALSE(W().Work().KeyNamesActive());
    EXPECT_EQ(W().RecentFiles().value(0), AsTheSystemWritesIt(PathText(dropped)));
}

TEST_F(OpenFromOutside, OnlyOneGxtFileIsTakenAndTheTextBoxLeavesItToTheWindow) {
    const auto gxt = MakeGxt("one.gxt", {{"ONE", {{1, "one"}}}});
    const auto text = Data("MAIN.txt");
    ASSERT_TRUE(WriteFileBytes(text, "00000010 || x\r\n"));
    Start();
    W().show();
    Open(MakeSample("open.gxt"));
    // Open() has recorded its own dialog; forgetting it lets the last check count only what the
    // drops bring up.
    dialogs_.ClearShown();

    EXPECT_FALSE(DragEnter(&W(), *FileDrag({text})));
    // Both are GXT files: it is their number that gets them refused.
    EXPECT_FALSE(DragEnter(&W(), *FileDrag({gxt, MakeSample("two.gxt")})));
    auto words = std::make_unique<QMimeData>();
    words->setText("plain words");
    EXPECT_FALSE(DragEnter(&W(), *words));
    EXPECT_TRUE(DragEnter(RichEdit1()->viewport(), *words))
        << "text is still dropped into the text box";
    // None of the drags so far was dropped, and entering alone must not change the open file.
    EXPECT_EQ(W().CurrentFile(), PathText(Data("open.gxt")));

    const auto data = FileDrag({gxt});
    EXPECT_TRUE(DragEnter(RichEdit1()->viewport(), *data));
    Drop(RichEdit1()->viewport(), *data);
    EXPECT_EQ(W().CurrentFile(), AsTheSystemWritesIt(PathText(gxt)))
        << "dropped on the text box, opened by the window";
    EXPECT_EQ(RichEdit1()->toPlainText(), "one") << "the file's path is not typed into the box";
    EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
}  // namespace korvat::testing
