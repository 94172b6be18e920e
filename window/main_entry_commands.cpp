// Entry menu: adding an entry (through the add-entry dialog) and deleting the
// selected one.

#include "document/entry_edit.h"
#include "document/key_names.h"
#include "window/AddNameU.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {

void TmainF::AddTab1Click() {
    if (CurrentFile.isEmpty() || !AddNameF) return;
    Busy = true;
    AddNameF->exec();
    Busy = false;
}

bool TmainF::AddEntryNamed(const QString& typed) {
    if (CurrentFile.isEmpty() || typed.isEmpty()) return false;
    const int table = ListBox1->ItemIndex();
    const AddOutcome added =
        AddEntry(TheDocument(), table, ui::QStringToBytes(typed), GTASA, KeyNamesActive);
    if (!added.Added) {
        if (!added.Message.empty()) Dialogs().Message(this, QString::fromUtf8(added.Message));
        return false;
    }
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    ListBox2->SetItemIndex(-1);
    ListBox2->SetItemIndex(added.Row);
    ListBox2Click();
    if (KeyNamesActive) Edit1->setText(ListBox2->Row(added.Row));
    RecordLearnedName(added.Name);
    return true;
}

void TmainF::RecordLearnedName(const std::string& name) {
    try {
        const RecordOutcome recorded = RecordKeyName(name, GTASA, ProgramDir(), WorkingDir());
        if (!recorded.Message.empty())
            Dialogs().Message(this, QString::fromUtf8(recorded.Message));
    } catch (const GxtError& error) {
        Dialogs().Error(this, QString::fromUtf8(error.what()));
    }
}

void TmainF::Delete1Click() {
    if (CurrentFile.isEmpty()) return;
    if (!Dialogs().AskYesNo(this, QString::fromUtf8(kDeleteQuestion))) return;
    Busy = true;
    const int table = ListBox1->ItemIndex();
    TTable* selected = SelectedTable();
    const DeleteOutcome deleted =
        selected ? DeleteEntry(*selected, ListBox2->ItemIndex(), KeyNamesActive) : DeleteOutcome{};
    if (!deleted.Deleted) {
        if (deleted.RefusedLast)
            Dialogs().Message(this, QString::fromUtf8(kCannotDeleteLastMessage));
        Busy = false;
        return;
    }
    ListBox2->Clear();
    ShowWait();
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    if (ListBox2->Count() > 0) {
        ListBox2->SetItemIndex(deleted.Row);
        ListBox2Click();
    }
    SetLabel1(QString());
    Busy = false;
    RichEdit1Change();
}

}  // namespace korvat
