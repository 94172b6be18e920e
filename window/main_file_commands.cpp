// The File menu: open, save, save under a new name, close, exit.

#include <QTextDocument>
#include <algorithm>

#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {

void TmainF::EnterNoFileState() {
    SetLabel1(QString());
    ClearControls();
    ShowOriginal();
    ShowProgress();
    Busy = false;
}

void TmainF::ShowFirstEntry() {
    FillTableList();
    ListBox1->SetItemIndex(0);
    FillEntryList();
    ListBox2->SetItemIndex(0);
    ShowSelectedText();
    ShowOriginal();
    ShowProgress();
}

void TmainF::OpenGxtFile(const QString& path) {
    Busy = true;
    ShowWait();
    ClearControls();
    Usedecoding1->setEnabled(true);
    GTASA1->setEnabled(true);

    const OpenResult opened = work_.Open(ui::ToPath(path));
    ShowSettings();
    GTASA1->setEnabled(!work_.GtasaLocked());
    if (!opened.Opened) {
        Show(opened.Shown);
        EnterNoFileState();
        return;
    }
    // An original of the other game was closed beside the file.
    if (RichEdit2->isVisibleTo(this) != work_.HasOriginal()) ShowOriginalLayout();
    ShowFirstEntry();
    SetLabel1(QString());
    EnableControls(true);
    BuildReopenMenu();
    Busy = false;
    Show(opened.Shown);
}

void TmainF::OpenGXT1Click() {
    if (!ConfirmLeavingFile()) return;
    const auto chosen =
        Dialogs().OpenFile(this, ui::StartingIn(OpenDialog1, DialogFolder(work_.GxtFolder())));
    if (!chosen) return;
    OpenGxtFile(ui::FromPath(*chosen));
}

void TmainF::Save1Click() {
    if (!work_.HasFile()) return;
    // A version kept in the data folder stays as it was kept: it goes elsewhere.
    if (work_.OpenedEarlierVersion()) {
        SaveAs1Click();
        return;
    }
    SaveTypedText(TextBoxContents());
}

bool TmainF::SaveTypedText(const TypedText& asTyped) {
    if (!ConfirmWritingCutShort(work_.CurrentFile())) return false;
    const std::optional<TypedText> typed = StorableTypedText(asTyped);
    if (!typed) return false;
    if (work_.ChangedOnDisk() && !ConfirmOverwritingChangedFile(*typed)) return false;
    Busy = true;
    ShowWait();
    const Notices shown = work_.Save(*typed);
    Show(shown);
    ShowMarks();  // the saved text may have changed the entry's mark
    ShowProgress();
    ShowOriginal();
    // After a failed write the prompt stays: what was typed is not on disk.
    // Busy is cleared either way, or typing would never prompt again. A
    // warning (an earlier version not kept) does not stop the save.
    const bool written = std::none_of(shown.begin(), shown.end(), [](const Notice& notice) {
        return notice.What == Notice::Kind::Error;
    });
    SetLabel1(written ? QString() : kSavePrompt);
    // What was typed is stored: Ctrl+Z now reaches the document's changes.
    if (written) RichEdit1->document()->clearUndoRedoStacks();
    Busy = false;
    return written;
}

void TmainF::SaveAs1Click() {
    if (!work_.HasFile()) return;
    const std::optional<TypedText> typed = StorableTypedText(TextBoxContents());
    if (!typed) return;
    const auto chosen =
        Dialogs().SaveFile(this, ui::StartingIn(SaveDialog1, DialogFolder(work_.GxtFolder())));
    if (!chosen || !ConfirmWritingCutShort(*chosen)) return;

    Busy = true;
    ProcessMessages();
    ShowWait();
    Edit1->clear();
    const int tableRow = ListBox1->ItemIndex();
    const int entryRow = ListBox2->ItemIndex();
    ClearControls();
    ProcessMessages();

    const SaveAsResult saved = work_.SaveAs(*chosen, *typed);
    ShowSettings();
    GTASA1->setEnabled(!work_.GtasaLocked());
    switch (saved.Status) {
        case SaveAsStatus::WriteFailed:
            Show(saved.Shown);
            RestoreAfterFailedSaveAs(tableRow, entryRow);
            return;
        case SaveAsStatus::ReadBackFailed:
            Show(saved.Shown);
            EnterNoFileState();
            return;
        case SaveAsStatus::Written:
            break;
    }
    ShowRows(tableRow, entryRow);
    SetLabel1(QString());
    ProcessMessages();
    EnableControls(true);
    BuildReopenMenu();
    Busy = false;
    Show(saved.Shown);
}

void TmainF::ShowRows(int tableRow, int entryRow) {
    FillTableList();
    ListBox1->SetItemIndex(tableRow);
    ListBox1Click();
    ListBox2->SetItemIndex(entryRow);
    ListBox2Click();
}

// The write failed, but the document in memory is whole: the window goes
// back to the file that was open, as it was, so the user can try again.
void TmainF::RestoreAfterFailedSaveAs(int tableRow, int entryRow) {
    ShowRows(tableRow, entryRow);
    SetLabel1(QString());
    EnableControls(true);
    Busy = false;
}

void TmainF::CloseFile1Click() {
    if (!work_.HasFile() || !ConfirmLeavingFile()) return;
    CloseOpenFile();
}

void TmainF::CloseOpenFile() {
    work_.Close();
    // No file forces the mode any more: the user's own choice, to change at will.
    ShowSettings();
    GTASA1->setEnabled(!work_.GtasaLocked());
    Edit1->clear();
    ClearControls();
    ShowOriginal();
    ShowProgress();
    Busy = false;
}

void TmainF::Exit1Click() { close(); }

}  // namespace korvat
