// "Ask to save typed text": with it on, leaving text that the label marks as
// unsaved asks first; Yes saves as Save does, No drops it, Cancel stays.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>

#include "window/find_dialog.h"
#include "window/platform/cp1251_text.h"
#include "window_fixture.h"
#include "workspace/ini_file.h"

namespace korvat::testing {
namespace {

using ui::Answer;

// The trailing space belongs to the label, and the tests compare the whole text.
const QString kSavePrompt = QStringLiteral("SAVE Ctrl+S ");

// Each test brings the window to the same unsaved state with OpenAndType, scripts the answer, and
// then makes one move that would leave the entry. What counts afterwards is the file on disk, the
// selected rows and the text box.
class AskToSave : public WindowTest {
  protected:
    // The sample open with the question on and "changed" typed into its
    // first entry; `recent` listed below it in the recent list.
    void OpenAndType(const std::filesystem::path& recent = {}) {
        file_ = MakeSample();
        // The settings are written before Start so that the window finds the recent file in them.
        // Opening the sample then puts it first in the list, with this file second.
        if (!recent.empty()) {
            ASSERT_TRUE(WriteFileBytes(
                IniPath(), "[FILES]\r\n0=" + ui::QStringToBytes(PathText(recent)) + "\r\n"));
        }
        Start();
        W().show();
        // Triggering toggles the setting. ChoosingAnotherEntry runs this method three times, and a
        // trigger without the check would switch the question off again in the second round.
        if (!Action("AskToSave1")->isChecked())
            Action("AskToSave1")->trigger();  // kept from an earlier run
        ASSERT_TRUE(Action("AskToSave1")->isChecked());
        Open(file_);
        Type("changed");
        // The label is the sign that the text counts as unsaved. Typing goes after the stored
        // text, so the box now holds "firstchanged".
        ASSERT_EQ(Label1()->text(), kSavePrompt);
        // Counts of dialogs in the tests start from here, whatever opening the sample has shown.
        dialogs_.ClearShown();
    }
    // A click on a row, as the user makes it.
    static void Choose(ui::TListBox& list, int row) {
        // The row's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list itself.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(row, 0)).center());
    }
    void ChooseEntry(int row) { Choose(*ListBox2(), row); }
    void ChooseTable(int row) { Choose(*ListBox1(), row); }
    QStringList Questions() const { return dialogs_.Texts(DialogKind::Question); }
    // Reads the file again instead of the open document, so a text changed in memory but not saved
    // does not pass for a saved one.
    std::string OnDisk(int table, int key) const { return StoredText(file_, table, key); }

    std::filesystem::path file_;
};

TEST_F(AskToSave, OffByDefaultAndStoredInASectionOfItsOwn) {
    Start();
    EXPECT_EQ(Action("AskToSave1")->text(), "Ask to save &typed text");
    EXPECT_TRUE(Action("AskToSave1")->isCheckable());
    EXPECT_FALSE(Action("AskToSave1")->isChecked());
    W().show();
    Open(MakeSample());
    Type("changed");
    // Leaves the typed text unsaved on purpose, the very move that would bring the question with
    // the setting on.
    ChooseEntry(1);
    EXPECT_TRUE(Questions().isEmpty()) << "off: the typed text goes without a question";
    Finish();
    const std::string parts =
        "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=0\r\nGTASA=1\r\n[FILES]\r\n0=" +
        ui::QStringToBytes(PathText(Data("sample.gxt"))) + "\r\n";
    // The recent path is stored twice: as converted bytes under [FILES], and as UTF-8 in this
    // section.
    const std::string copies =
        "[UTF8PATHS]\r\nFILES.0=" + PathText(Data("sample.gxt")).toStdString() + "\r\n";
    EXPECT_EQ(ReadFileBytes(IniPath()), parts + copies)
        << "never used: the settings file is as before";

    Start();
    Action("AskToSave1")->trigger();
    Finish();
    // Once used, the setting gets its own section between the two older ones, whose contents stay
    // byte for byte the same.
    EXPECT_EQ(ReadFileBytes(IniPath()), parts + "[EDITOR]\r\nAskToSave=1\r\n" + copies);
    Start();
    EXPECT_TRUE(Action("AskToSave1")->isChecked());
    Action("AskToSave1")->trigger();
    Finish();
    // Switching it off again writes 0 and does not remove the key; the empty default would show a
    // missing one.
    EXPECT_EQ(IniFile(IniPath()).ReadString("EDITOR", "AskToSave", ""), "0");
    Start();
    EXPECT_FALSE(Action("AskToSave1")->isChecked());
}

TEST_F(AskToSave, ChoosingAnotherEntry) {
    const struct {
        Answer answer;
        std::string stored;  // entry 0 in the document and on disk afterwards
        int row;             // the entry row chosen afterwards
        QString box;
        QString label;
    } cases[] = {
        {Answer::Yes, "firstchanged", 1, "second", ""},
        {Answer::No, "first", 1, "second", ""},
        {Answer::Cancel, "first", 0, "firstchanged", kSavePrompt},
    };
    for (const auto& c : cases) {
        // Each round makes the sample and starts the window anew, so a text saved under Yes does
        // not reach the next answer.
        OpenAndType();
        // The answer has to be in place before the click, since the question comes up while the
        // click is being handled.
        dialogs_.AnswerYesNoCancel(c.answer);
        ChooseEntry(1);
        const int answer = static_cast<int>(c.answer);
        EXPECT_EQ(Questions(), QStringList{"Save the changes to sample.gxt?"}) << answer;
        EXPECT_EQ(Doc().Tables[0].Key(0).Text(), c.stored) << answer;
        EXPECT_EQ(OnDisk(0, 0), c.answer == Answer::Yes ? "firstchanged" : "first") << answer;
        EXPECT_EQ(ListBox2()->ItemIndex(), c.row) << answer;
        EXPECT_EQ(RichEdit1()->toPlainText(), c.box) << answer;
        EXPECT_EQ(Label1()->text(), c.label) << answer;
        Finish();
    }
}

TEST_F(AskToSave, ChoosingAnotherTable) {
    OpenAndType();
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    ChooseTable(1);
    EXPECT_EQ(ListBox1()->ItemIndex(), 0);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    // Three entries are those of the first table. The second holds one, so the entry list was not
    // refilled before Cancel took effect.
    EXPECT_EQ(ListBox2()->Count(), 3);
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");

    dialogs_.AnswerYesNoCancel(Answer::Yes);
    ChooseTable(1);
    EXPECT_EQ(OnDisk(0, 0), "firstchanged") << "saved into the entry it was typed for";
    EXPECT_EQ(OnDisk(1, 0), "only");
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(RichEdit1()->toPlainText(), "only");
    // One question for each click: the save under Yes does not lead to another.
    EXPECT_EQ(Questions().size(), 2);
}

TEST_F(AskToSave, OpeningAnotherFile) {
    const auto other = MakeSample("other.gxt");
    OpenAndType(other);
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Trigger("OpenGXT1");
    // The question itself is the one dialog; an open dialog after it would make two.
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << "cancelled before the open dialog";
    EXPECT_EQ(W().CurrentFile(), PathText(file_));
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");

    ASSERT_EQ(W().RecentFiles(), (QStringList{PathText(file_), PathText(other)}));
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    // Action 1 is the second recent file, the other one, as the order checked above shows.
    Reopen1()->actions()[1]->trigger();
    EXPECT_EQ(W().CurrentFile(), PathText(file_));

    // Two dialogs follow each other here, so both answers are set: Yes to the question, then the
    // file for the open dialog.
    dialogs_.AnswerYesNoCancel(Answer::Yes);
    dialogs_.AnswerOpenFile(other);
    Trigger("OpenGXT1");
    EXPECT_EQ(W().CurrentFile(), PathText(other));
    // The text went into the file being left, although the other one is open by now.
    EXPECT_EQ(OnDisk(0, 0), "firstchanged");
    EXPECT_EQ(Questions().size(), 3);
}

TEST_F(AskToSave, ClosingTheFile) {
    OpenAndType();
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Trigger("CloseFile1");
    EXPECT_EQ(W().CurrentFile(), PathText(file_));
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");
    dialogs_.AnswerYesNoCancel(Answer::No);
    // No closes the file and leaves its first entry as it was.
    Trigger("CloseFile1");
    EXPECT_TRUE(W().CurrentFile().isEmpty());
    EXPECT_EQ(OnDisk(0, 0), "first");
}

TEST_F(AskToSave, ExitingAndTheCloseBox) {
    OpenAndType();
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Trigger("Exit1");
    EXPECT_TRUE(W().isVisible()) << "Cancel keeps the editor open";
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    // The close box takes another way in than the Exit command. A Qt event starts out accepted, so
    // finding it not accepted means that the window refused to close.
    QCloseEvent closeBox;
    QApplication::sendEvent(&W(), &closeBox);
    EXPECT_FALSE(closeBox.isAccepted());
    EXPECT_TRUE(W().isVisible());

    dialogs_.AnswerYesNoCancel(Answer::Yes);
    Trigger("Exit1");
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(OnDisk(0, 0), "firstchanged");
    EXPECT_EQ(Questions().size(), 3);
}

TEST_F(AskToSave, FindingAndDeletingLeaveTheEntryToo) {
    OpenAndType();
    // The match lies in the entry at row 1, so finding it means leaving row 0, where the text was
    // typed.
    const auto findSecond = [this] { FindString(QStringLiteral("second")); };
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    findSecond();
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0) << "Cancel stays where the text was typed";
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");

    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Trigger("Delete1");
    EXPECT_EQ(Questions().size(), 2) << "Cancel comes before the question about deleting";
    // Still three entries, so nothing was deleted.
    EXPECT_EQ(ListBox2()->Count(), 3);
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");

    dialogs_.AnswerYesNoCancel(Answer::Yes);
    findSecond();
    EXPECT_EQ(OnDisk(0, 0), "firstchanged") << "saved into the entry it was typed for";
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    EXPECT_EQ(RichEdit1()->toPlainText(), "second");
}

TEST_F(AskToSave, AFailedSaveStaysWithTheTypedText) {
    OpenAndType();
    std::filesystem::remove(file_);
    std::filesystem::create_directories(file_);  // a folder where the file was: the save fails
    dialogs_.AnswerYesNoCancel(Answer::Yes);
    // Replacing the file by a folder also counts as a change on disk, so a second dialog comes
    // before the save is tried.
    dialogs_.AnswerChoice(QStringLiteral("Yes"));  // overwrite what changed on disk
    ChooseEntry(2);
    EXPECT_EQ(dialogs_.Texts(DialogKind::Error).size(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged");
    // The label still marks the text as unsaved, so a later attempt to leave would ask again.
    EXPECT_EQ(Label1()->text(), kSavePrompt);
    // Takes the folder away again; remove deletes a folder only if it is empty.
    std::filesystem::remove(file_);
}

TEST_F(AskToSave, NothingIsAskedOnceTheTextIsSaved) {
    OpenAndType();
    // Saving clears the unsaved state, so neither choosing another entry nor closing the file has
    // a reason to ask.
    Trigger("Save1");
    ChooseEntry(1);
    Trigger("CloseFile1");
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(OnDisk(0, 0), "firstchanged");
}

}  // namespace
}  // namespace korvat::testing
