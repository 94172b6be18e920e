// The window's side of trusting the file layer: Save asks before it
// overwrites a file another program changed, and a command that runs out of
// memory reports it and leaves the editor running.

#include <filesystem>

#include "base/errors.h"
#include "document/SA_GXT.h"
#include "filesystem/fault_injection.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

namespace seam = files::testing;

// Tests Save against files changed behind the editor's back, and commands against a failed
// allocation. The first tests alter the file on disk after it was opened, or let only the editor
// write it, and look at which questions appear. The last one arms a fault in the file layer before
// a command and checks that it ends in one error message with the window still usable. That fault
// is state outside the window, so TearDown clears it even when a test stops early.
class StorageWindow : public WindowTest {
  protected:
    void TearDown() override { seam::Reset(); }
};

// The complete expected question. The part about Reload appears only while there is a file on disk
// to reload.
QString ChangedQuestion(const QString& path, bool reloadable) {
    return QStringLiteral("File ") + path +
           QStringLiteral(" was changed by another program after it was opened. Overwrite it?") +
           (reloadable ? QStringLiteral("\r\nReload puts the other program's file in place of "
                                        "yours; Undo then brings your changes back.")
                       : QString());
}

TEST_F(StorageWindow, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
    struct Case {
        const char* change;
        bool answer;
    };
    for (const Case c :
         {Case{"rewritten", false}, Case{"rewritten", true}, Case{"removed", true}}) {
        // Choices are counted per round below, so the record starts empty.
        dialogs_.ClearShown();
        const auto file = MakeSample();
        // The other program's file, kept as bytes so that the answer No can be checked against the
        // disk exactly.
        const std::string theirs =
            ReadFileBytes(MakeGxt("theirs.gxt", {{"MAIN", {{7, "their text"}}}}));
        Start();
        // Opened before the file is replaced, since the question compares the disk with the file
        // as it was opened.
        Open(file);
        RichEdit1()->setPlainText("typed");
        if (std::string(c.change) == "removed") {
            std::filesystem::remove(file);
        } else {
            // Removed first: mingw's copy_file refuses to overwrite, whatever the options say.
            std::filesystem::remove(file);
            std::filesystem::copy_file(Data("theirs.gxt"), file);
        }
        const bool removed = std::string(c.change) == "removed";
        dialogs_.AnswerChoice(c.answer ? QStringLiteral("Yes") : QStringLiteral("No"));
        Trigger("Save1");
        ASSERT_EQ(dialogs_.Choices().size(), 1u) << c.change;
        EXPECT_EQ(dialogs_.Choices()[0].Text, ChangedQuestion(PathText(file), !removed))
            << c.change;
        EXPECT_EQ(dialogs_.Choices()[0].Buttons,
                  (removed ? QStringList{"Yes", "No"} : QStringList{"Yes", "No", "Reload"}))
            << "nothing to reload when the file is gone";
        // The index counts from 0, so 1 is "No" in both button lists; "Reload" comes after it and
        // does not shift it.
        EXPECT_EQ(dialogs_.Choices()[0].Safe, 1) << "No is the default";
        if (c.answer) {
            EXPECT_EQ(StoredText(file, 0, 0), "typed") << c.change;
        } else {
            EXPECT_EQ(ReadFileBytes(file), theirs) << "No leaves their file";
            EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "first") << "No leaves the document";
            EXPECT_EQ(Label1()->text(), "SAVE Ctrl+S ");
        }
        // Each round has its own Start, so the window is finished before the next sample is made.
        Finish();
    }
}

TEST_F(StorageWindow, SaveDoesNotAskWhileOnlyTheEditorWroteTheFile) {
    const auto file = MakeSample();
    Start();
    Trigger("CreateBak1");
    Open(file);
    // The second round is the telling one: the file no longer matches what was opened, but the
    // editor wrote it itself and must not ask.
    for (const char* text : {"one", "two"}) {
        RichEdit1()->setPlainText(text);
        Trigger("Save1");
        EXPECT_EQ(StoredText(file, 0, 0), text);
    }
    const auto copy = Data("copy.gxt");
    dialogs_.AnswerSaveFile(copy);
    Trigger("SaveAs1");
    // Save As makes the copy the current file, so this Save goes there, again without a question.
    RichEdit1()->setPlainText("three");
    Trigger("Save1");
    EXPECT_EQ(StoredText(copy, 0, 0), "three");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Question).isEmpty());
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
}

// Each command meets a failure to allocate at its first file operation.
TEST_F(StorageWindow, ACommandThatRunsOutOfMemoryIsReportedAndTheEditorGoesOn) {
    const auto file = MakeSample();
    Start();
    Open(file);
    Trigger("Save1");  // the file as opened is kept: Save's first operation is its write
    const QString outOfMemory = QString::fromUtf8(kOutOfMemoryMessage);
    for (QAction* command : {Action("Save1"), Action("AddKeyName1")}) {
        dialogs_.ClearShown();
        // Reset before arming, so that nothing from the previous round remains and operation 1 is
        // this command's own first.
        seam::Reset();
        seam::FailNthOperation(1, seam::Fault::OutOfMemory);
        command->trigger();
        EXPECT_EQ(dialogs_.Texts(DialogKind::Error), QStringList{outOfMemory})
            << command->objectName().toStdString();
        // The busy state has to end on the failing path too, and the open file stays open.
        EXPECT_FALSE(W().IsBusy());
        EXPECT_EQ(W().CurrentFile(), PathText(file));
    }
    dialogs_.ClearShown();
    seam::Reset();
    seam::FailNthOperation(1, seam::Fault::OutOfMemory);
    dialogs_.AnswerOpenFile(file);
    Action("OpenGXT1")->trigger();
    EXPECT_EQ(dialogs_.Texts(DialogKind::Error), QStringList{outOfMemory});
    // Unlike the two commands above, a failed open leaves no entries from the previous file on
    // show either.
    EXPECT_EQ(ListBox1()->Count(), 0) << "nothing half-read is shown";

    // And the editor still works.
    seam::Reset();
    dialogs_.ClearShown();
    // The same open that has just failed succeeds once the fault is cleared.
    Open(file);
    RichEdit1()->setPlainText("after");
    Action("Save1")->trigger();
    EXPECT_EQ(StoredText(file, 0, 0), "after");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Error).isEmpty());
}

}  // namespace
}  // namespace korvat::testing
