// The window over the record of changes: Undo and Redo after the text box's
// own typing, the title bar, the question before a changed file is left,
// every command that leaves typed text asking with "Ask to save typed text"
// on, and Save and Next Untranslated.

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "window/platform/paths.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

using ui::Answer;

// Follows edits through two histories, the text box's own undo and the document's record of
// changes, and checks which one a command uses. The tests act through menu actions, key presses
// and queued dialog answers, then compare the lists, the text box, the prompt label, the title and
// the file on disk. Two reasons to ask are kept apart: a document that differs from the disk is
// asked about in any case when left, but typed text only with the option on.
const QString kSavePrompt = QStringLiteral("SAVE Ctrl+S ");
const QString kQuestion = QStringLiteral("Save the changes to sample.gxt?");

class UndoWindow : public WindowTest {
  protected:
    // The sample open (the question on when asked), its original beside it.
    void OpenSample(bool askToSave) {
        file_ = MakeSample();
        original_ = MakeGxt("english.gxt",
                            {{"MAIN", {{0x10, "first"}, {0x2A3, "second"}, {0xFFFF0001, "third"}}},
                             {"SECOND", {{0x77, "only"}}}});
        Start();
        W().show();
        W().activateWindow();
        // Keyboard focus takes effect only in an active window, and several tests send real key
        // presses.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        // The action is a toggle, so it is triggered only when its state differs; an unconditional
        // trigger could switch the option the wrong way.
        if (Action("AskToSave1")->isChecked() != askToSave) Trigger("AskToSave1");
        Open(file_);
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        dialogs_.ClearShown();
    }
    // Deletes the selected entry, answering the question about it.
    void DeleteSelected() {
        // The question stays in the record of dialogs, so tests that count questions call
        // ClearShown() after this.
        dialogs_.AnswerQuestion(true);
        Trigger("Delete1");
    }
    // Idle() after the key lets the window catch up, for instance with which actions are enabled,
    // before the test looks.
    void Key(QWidget* where, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(where, key, modifiers);
        Idle();
    }
    QStringList Questions() const { return dialogs_.Texts(DialogKind::Question); }
    // Reads the file itself, so a change held only in the document does not show here.
    std::string OnDisk(int table, int key) const { return StoredText(file_, table, key); }
    QString Title() {
        Idle();
        return W().windowTitle();
    }

    std::filesystem::path file_;
    std::filesystem::path original_;
};

// Builds three layers, a saved text, a delete and unsaved typing, and takes them back in reverse
// order with the same key. The first Ctrl+Z is answered by the text box, the next two by the
// document.
TEST_F(UndoWindow, CtrlZUndoesTheTypingFirstThenTheDocumentsChanges) {
    OpenSample(false);
    RichEdit1()->setFocus();
    Type("X");
    Key(RichEdit1(), Qt::Key_S, Qt::ControlModifier);  // stored and written
    ASSERT_EQ(OnDisk(0, 0), "firstX");
    // If the box kept its history after the save, a later Ctrl+Z would take back stored typing
    // there instead of a step of the document.
    EXPECT_FALSE(RichEdit1()->document()->isUndoAvailable()) << "cleared once stored";

    DeleteSelected();
    ASSERT_EQ(ListBox2()->Count(), 2);
    RichEdit1()->setFocus();
    Type("yz");
    Idle();
    const QString typed = RichEdit1()->toPlainText();
    ASSERT_TRUE(typed.endsWith("yz"));

    Key(RichEdit1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBox2()->Count(), 2) << "the typing goes first";
    EXPECT_FALSE(RichEdit1()->toPlainText().endsWith("yz"));

    Key(RichEdit1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBox2()->Count(), 3) << "then the delete";
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstX") << "the entry restored is shown";
    // Undo also selects the entry it brings back.
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);

    Key(RichEdit1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RichEdit1()->toPlainText(), "first") << "then the saved text";
    EXPECT_EQ(OnDisk(0, 0), "firstX") << "nothing is written until Save";
    // The delete and the saved text were the only steps, so the record is now at its start.
    EXPECT_FALSE(Action("Undo1")->isEnabled());

    // The first redo brings back the saved text and the second the delete, which leaves two
    // entries and nothing more to redo.
    Key(RichEdit1(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(RichEdit1()->toPlainText(), "firstX");
    Trigger("Redo1");
    EXPECT_EQ(ListBox2()->Count(), 2);
    Idle();
    EXPECT_FALSE(Action("Redo1")->isEnabled());
    EXPECT_TRUE(Action("Undo1")->isEnabled());
}

// A step shows its entry afresh: with the option on it asks first when the
// box holds typing, and not when the prompt only follows a change of the
// document (a delete) or the typing was undone to the end.
TEST_F(UndoWindow, AStepOverTypedTextAsksWithTheOptionOn) {
    OpenSample(true);
    DeleteSelected();
    // The delete alone sets the prompt, so the prompt cannot tell whether anything was typed.
    ASSERT_EQ(Label1()->text(), kSavePrompt);
    dialogs_.ClearShown();
    Idle();
    Trigger("Undo1");
    EXPECT_TRUE(Questions().isEmpty()) << "no typing to lose";
    EXPECT_EQ(ListBox2()->Count(), 3);

    Type("typed");
    Idle();
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    // The step to redo is the delete of the entry on show, which would take the typed text with
    // it.
    Trigger("Redo1");
    EXPECT_EQ(Questions(), QStringList{kQuestion});
    EXPECT_EQ(ListBox2()->Count(), 3) << "Cancel: the step is not made";
    EXPECT_EQ(RichEdit1()->toPlainText(), "firsttyped");

    // This undo stays inside the text box and leaves no entry, so it asks nothing.
    Trigger("Undo1");  // the typing
    EXPECT_EQ(RichEdit1()->toPlainText(), "first");
    EXPECT_EQ(Label1()->text(), "") << "nothing typed is left";
    Idle();
    // Both histories have something to redo here, the typing and the delete, and the text box goes
    // first.
    Trigger("Redo1");  // the typing again
    EXPECT_EQ(RichEdit1()->toPlainText(), "firsttyped");
    EXPECT_EQ(Label1()->text(), kSavePrompt);
    // Still the one question from the cancelled redo; the undo and redo of the typing added none.
    EXPECT_EQ(Questions().size(), 1);
}

TEST_F(UndoWindow, TheTitleNamesTheFileAndMarksWhatIsNotOnDisk) {
    Start();
    EXPECT_EQ(Title(), "Korvat_Editor");
    file_ = MakeSample();
    Open(file_);
    EXPECT_EQ(Title(), "sample.gxt - Korvat_Editor");
    Type("typed");
    EXPECT_EQ(Title(), "sample.gxt* - Korvat_Editor") << "the text box differs";
    Trigger("Save1");
    EXPECT_EQ(Title(), "sample.gxt - Korvat_Editor");
    DeleteSelected();
    dialogs_.ClearShown();
    EXPECT_EQ(Title(), "sample.gxt* - Korvat_Editor") << "the document differs";
    // Back at the saved state, so the asterisk goes although a saved step remains in the record.
    Trigger("Undo1");
    EXPECT_EQ(Title(), "sample.gxt - Korvat_Editor") << "back as saved";
    // The document now holds "first" while the disk holds "firsttyped". The mark compares with the
    // state last saved, not with the state at opening.
    Trigger("Undo1");
    EXPECT_EQ(Title(), "sample.gxt* - Korvat_Editor") << "undone past the save";
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    // Nothing is left to undo, but the document still differs from the disk, so closing asks.
    Trigger("CloseFile1");
    ASSERT_EQ(Questions(), QStringList{kQuestion});
    EXPECT_EQ(Title(), "sample.gxt* - Korvat_Editor") << "Cancel stays";
    dialogs_.AnswerYesNoCancel(Answer::No);
    Trigger("CloseFile1");
    EXPECT_EQ(Title(), "Korvat_Editor");
}

// With the option off (the default), a changed document is asked about
// before each way of leaving it; Cancel stays, Yes saves, No drops.
TEST_F(UndoWindow, LeavingAChangedFileAsksWhateverTheOptionSays) {
    const auto other = MakeGxt("other.gxt", {{"ONLY", {{5, "other"}}}});
    // Sends the enter and drop events straight to the window. sendEvent returns only after the
    // event is handled, so the local mime data lives long enough.
    const auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(PathText(other))});
        // As a drag does: entering the window first makes it the drop's target.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&W(), &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&W(), &dropped);
    };
    struct Way {
        const char* what;
        // True when the answer lets the command continue. Only Open uses it, to queue a file name
        // just when its file dialog will be reached.
        std::function<void(bool goesOn)> leave;
        // Whether the other file is the current one afterwards; closing and exiting open nothing.
        bool opensOther;
    };
    const Way ways[] = {
        {"Close File", [&](bool) { Trigger("CloseFile1"); }, false},
        {"Open",
         [&](bool goesOn) {
             if (goesOn) dialogs_.AnswerOpenFile(other);
             Trigger("OpenGXT1");
         },
         true},
        {"Reopen", [&](bool) { Reopen1()->actions()[1]->trigger(); }, true},
        {"a dropped file", [&](bool) { drop(); }, true},
        {"a file named at start",
         [&](bool) {
             W().OpenAtStart({"Korvat_Editor", PathText(other)});
         },
         true},
        {"Exit", [&](bool) { Trigger("Exit1"); }, false},
    };
    // Six ways with three answers each make 18 rounds, each with a new window.
    for (const Way& way : ways) {
        for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
            // Made anew each round, because the answer Yes has overwritten it.
            file_ = MakeSample();
            // Puts the other file in the list of files that Reopen offers; it has to be there
            // before Start.
            ASSERT_TRUE(WriteFileBytes(IniPath(),
                                       "[FILES]\r\n0=" + PathText(other).toStdString() + "\r\n"));
            Start();
            W().show();
            Open(file_);
            // Removes "first" from the document only, which makes it differ from the disk.
            DeleteSelected();
            ASSERT_EQ(ListBox2()->Count(), 2);
            dialogs_.ClearShown();
            dialogs_.AnswerYesNoCancel(answer);
            way.leave(answer != Answer::Cancel);
            const int a = static_cast<int>(answer);
            EXPECT_EQ(Questions(), QStringList{kQuestion}) << way.what << " " << a;
            // Row 1 on disk tells whether the delete was written: with "first" gone the rows are
            // "second" and "third", so Yes gives "third". Otherwise the file is untouched and row
            // 1 is still "second".
            EXPECT_EQ(StoredText(file_, 0, 1), answer == Answer::Yes ? "third" : "second")
                << way.what << " " << a;
            // Cancel must leave everything as it was: the file, the visible window and the
            // document with its delete.
            if (answer == Answer::Cancel) {
                EXPECT_EQ(W().CurrentFile(), PathText(file_)) << way.what;
                EXPECT_TRUE(W().isVisible()) << way.what;
                EXPECT_EQ(ListBox2()->Count(), 2) << way.what;
            } else if (way.opensOther) {
                // Under Windows the temporary folder may come with '/', and the
                // ways differ in which separators they keep.
                EXPECT_EQ(QDir::toNativeSeparators(W().CurrentFile()),
                          QDir::toNativeSeparators(PathText(other)))
                    << way.what << " " << a;
            }
            Finish();
        }
    }
}

// Opening an earlier version leaves the open file as Open GXT does.
TEST_F(UndoWindow, EarlierVersionsAsksFirstAboutAChangedFile) {
    // The option is off, so the question comes from the changed document, not from typed text.
    OpenSample(false);
    DeleteSelected();
    dialogs_.ClearShown();
    dialogs_.AnswerYesNoCancel(Answer::Cancel);
    Trigger("EarlierVersions1");
    EXPECT_EQ(Questions(), QStringList{kQuestion});
    // The question itself is the one dialog recorded; a list of versions or a message would make
    // it two.
    EXPECT_EQ(dialogs_.Shown().size(), 1u) << "Cancel: nothing listed";
    EXPECT_EQ(W().CurrentFile(), PathText(file_));
    EXPECT_EQ(ListBox2()->Count(), 2);
}

TEST_F(UndoWindow, AnUnchangedFileIsLeftWithoutAQuestion) {
    OpenSample(false);
    // With the option off, typed text alone does not hold up a command, so the delete goes ahead
    // and drops it.
    Type("typed, but the option is off");
    DeleteSelected();
    Idle();
    // Takes back the delete, so the document matches the disk again and closing has nothing to
    // ask.
    Trigger("Undo1");
    dialogs_.ClearShown();
    Trigger("CloseFile1");
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_TRUE(W().CurrentFile().isEmpty());
}

// Every command that leaves the typed text asks first with the option on;
// Cancel stays with the text and does nothing.
TEST_F(UndoWindow, EveryCommandThatLeavesTypedTextAsksWithTheOptionOn) {
    // No file dialog is answered for the commands that would show one, because Cancel has to stop
    // them earlier.
    const char* const commands[] = {
        "FindNextUntranslated1",
        "Usedecoding1",
        "GTASA1",
        "AddKeyName1",
        "Importtxt1",
        "ImportWSN",
        "ImportPO1",
        "Replase1",
        "Fonts1",
    };
    for (const char* command : commands) {
        OpenSample(true);
        Type("changed");
        // Noted before the command, as two of the commands switch these settings and a cancelled
        // one must not.
        const bool decoding = W().Work().Usedecoding();
        const bool gtasa = W().Work().GTASA();
        dialogs_.ClearShown();
        dialogs_.AnswerYesNoCancel(Answer::Cancel);
        Trigger(command);
        EXPECT_EQ(Questions(), QStringList{kQuestion}) << command;
        // Counts dialogs of every kind, so a file dialog or a window opened after Cancel would
        // show up here.
        EXPECT_EQ(dialogs_.Shown().size(), 1u) << command << ": nothing after Cancel";
        EXPECT_EQ(RichEdit1()->toPlainText(), "firstchanged") << command;
        EXPECT_EQ(Label1()->text(), kSavePrompt) << command;
        EXPECT_EQ(ListBox2()->ItemIndex(), 0) << command;
        EXPECT_EQ(W().Work().Usedecoding(), decoding) << command;
        EXPECT_EQ(W().Work().GTASA(), gtasa) << command;
        EXPECT_FALSE(W().Work().KeyNamesActive()) << command;
        Finish();
    }
}

TEST_F(UndoWindow, YesSavesTheTypedTextBeforeTheCommandGoesOn) {
    OpenSample(true);
    Type("changed");
    dialogs_.AnswerYesNoCancel(Answer::Yes);
    // The save has to come before the search: once "firstchanged" is stored, row 0 differs from
    // the original's "first" and the search moves on to row 1.
    Trigger("FindNextUntranslated1");
    EXPECT_EQ(OnDisk(0, 0), "firstchanged");
    EXPECT_EQ(ListBox2()->ItemIndex(), 1) << "the entry saved is translated now";

    Type("again");
    // No differs from Cancel in that the command still runs: decoding is switched, while the typed
    // "again" reaches neither the document nor the disk.
    dialogs_.AnswerYesNoCancel(Answer::No);
    const bool decoding = W().Work().Usedecoding();
    Trigger("Usedecoding1");
    EXPECT_NE(W().Work().Usedecoding(), decoding);
    EXPECT_EQ(RichEdit1()->toPlainText(), "second") << "No drops the typed text";
    EXPECT_EQ(OnDisk(0, 1), "second");
}

TEST_F(UndoWindow, SaveAndNextUntranslatedSavesAsSaveDoesThenGoesWhereF4Goes) {
    OpenSample(false);
    Type("changed");
    RichEdit1()->setFocus();
    Key(RichEdit1(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(OnDisk(0, 0), "firstchanged");
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    EXPECT_EQ(RichEdit1()->toPlainText(), "second") << "no line break typed";
    EXPECT_EQ(Label1()->text(), "");
    EXPECT_TRUE(Questions().isEmpty());
    // The stored text is the only step; moving to the next entry is not recorded.
    EXPECT_EQ(W().Work().Changes().StepCount(), 1u);

    // A write that fails stays with the typed text.
    Type("more");
    // A folder under the file's name makes the write fail. Save first finds that the disk has
    // changed and asks, so that question needs its answer before the error can come.
    std::filesystem::remove(file_);
    std::filesystem::create_directories(file_);
    dialogs_.AnswerChoice(QStringLiteral("Yes"));  // overwrite what changed on disk
    Trigger("SaveAndNextUntranslated1");
    EXPECT_EQ(dialogs_.Texts(DialogKind::Error).size(), 1);
    // After a failed write the command does not move on, so the typed text and the prompt remain
    // for another try.
    EXPECT_EQ(ListBox2()->ItemIndex(), 1);
    EXPECT_EQ(RichEdit1()->toPlainText(), "secondmore");
    EXPECT_EQ(Label1()->text(), kSavePrompt);
    // Takes away the empty folder that stood in for the file.
    std::filesystem::remove(file_);
}

// An earlier version open: Save writes it elsewhere, and so does this.
TEST_F(UndoWindow, SaveAndNextUntranslatedWritesAnEarlierVersionElsewhere) {
    OpenSample(false);
    Type("X");
    Trigger("Save1");  // keeps the file as opened
    bool listed = false;
    // Armed before the command, since the dialog is modal and Trigger returns only once it closes;
    // the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If another window or none is active, nothing is clicked and the assertion on listed ends
        // the test.
        if (dialog == nullptr || dialog->objectName() != "EarlierVersionsDialog") return;
        listed = true;
        FindNamed<QPushButton>(*dialog, "OpenVersion")->click();
    });
    Trigger("EarlierVersions1");
    ASSERT_TRUE(listed);
    const std::filesystem::path version = ui::ToPath(W().CurrentFile());
    ASSERT_NE(version, file_);
    // Kept to show that the later save leaves the version byte for byte as it was.
    const std::string kept = ReadFileBytes(version);

    const auto restored = Data("restored.gxt");
    Type("!");
    // Saving an open version asks for a file name, so the answer is queued first.
    dialogs_.AnswerSaveFile(restored);
    Trigger("SaveAndNextUntranslated1");
    EXPECT_EQ(ReadFileBytes(version), kept) << "the version is never written";
    EXPECT_EQ(W().CurrentFile(), PathText(restored));
    // The version dates from before "X" was saved, so its text is "first" and the new typing makes
    // "first!", not "firstX!".
    EXPECT_EQ(StoredText(restored, 0, 0), "first!");
    EXPECT_EQ(ListBox2()->ItemIndex(), 1) << "then on where F4 goes";
}

}  // namespace
}  // namespace korvat::testing
