// Entry menu: adding an entry (through the add-entry dialog) and deleting the
// selected one.

#include "window/AddNameU.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {

// Adds and deletes entries in the selected table, then refreshes the window by setting list rows
// and calling their click handlers. AddTab1Click only runs the modal dialog with Busy set.
// AddEntryNamed makes the entry and closes that dialog only on success, so a refused name leaves
// it open.
void TmainF::AddTab1Click() {
    if (!work_.HasFile() || !AddNameF) return;
    Busy = true;
    AddNameF->exec();
    Busy = false;
}

void TmainF::AddEntryNamed(const QString& typed) {
    if (!work_.HasFile() || typed.isEmpty() || !ConfirmLeavingTypedText()) return;
    const int table = ListBox1->ItemIndex();
    const AddResult added = work_.AddEntry(table, ui::QStringToBytes(typed));
    if (!added.Outcome.Added) {
        Show(added.Shown);
        return;
    }
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    ListBox2->SetItemIndex(-1);
    ListBox2->SetItemIndex(added.Outcome.Row);
    ListBox2Click();
    if (work_.KeyNamesActive()) Edit1->setText(ListBox2->Row(added.Outcome.Row));
    Show(added.Shown);
    AddNameF->close();
}

void TmainF::Delete1Click() {
    if (!work_.HasFile() || !ConfirmLeavingTypedText()) return;
    if (!Dialogs().AskYesNo(this, QString::fromUtf8(kDeleteQuestion))) return;
    Busy = true;
    const int table = ListBox1->ItemIndex();
    const DeleteOutcome deleted = work_.DeleteEntry(table, ListBox2->ItemIndex());
    if (!deleted.Deleted) {
        if (deleted.RefusedLast)
            Dialogs().Message(this, QString::fromUtf8(kCannotDeleteLastMessage));
        // Busy was set before the attempt, so the refusal path must clear it too.
        Busy = false;
        return;
    }
    ListBox2->Clear();
    ShowWait();
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    // An emptied list has no row to select.
    if (ListBox2->Count() > 0) {
        ListBox2->SetItemIndex(deleted.Row);
        ListBox2Click();
    }
    SetLabel1(QString());
    Busy = false;
    // Runs after Busy is cleared, since typing raises no save prompt while it is set.
    RichEdit1Change();
}

}  // namespace korvat
