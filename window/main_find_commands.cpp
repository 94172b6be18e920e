// Find Name, Find String and Find Next, opening Replace, and the Find Name
// dialog's coming and going with the application's minimize and restore.

#include <QTextCursor>

#include "window/find_dialog.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/replasU.h"
#include "workspace/display.h"

namespace korvat {
namespace {

// Replace All shows the changes while they are made, but repaints at most
// this often: refilling the entry list for every change would take minutes
// on a big file.
constexpr int kFollowIntervalMs = 50;
// The clock is read once in so many changes: a change takes well under a
// microsecond, a reading of the clock a tenth of that.
constexpr int kChangesPerClockReading = 64;

}  // namespace

void TmainF::CreateFindDialogs() {
    if (FindDialog1) return;
    FindDialog1 = new FindDialog(QStringLiteral("FindDialog1"), QStringLiteral("Find Name"), this);
    FindDialog2 =
        new FindDialog(QStringLiteral("FindDialog2"), QStringLiteral("Find String"), this);
    connect(FindDialog1, &FindDialog::find, this, [this] { RunCommand(&TmainF::FindDialog1Find); });
    connect(FindDialog1, &FindDialog::closed, this,
            [this] { RunCommand(&TmainF::FindDialog1Close); });
    connect(FindDialog2, &FindDialog::find, this, [this] { RunCommand(&TmainF::FindDialog2Find); });
    FindDialog2->EnableOptions();
    connect(FindDialog2, &FindDialog::findAll, this, [this] { RunCommand(&TmainF::FindAllClick); });
}

void TmainF::Find1Click() {
    if (!work_.HasFile()) return;
    CreateFindDialogs();
    FindDialog1->Execute();
    FindNameOpen = true;
}

void TmainF::FindString1Click() {
    if (!work_.HasFile()) return;
    work_.ResetFind();
    CreateFindDialogs();
    FindDialog2->Execute();
}

// Repeats the search with the text still held by the closed dialog. Before any text has been typed
// there is nothing to repeat, so the dialog opens instead.
void TmainF::Findnext1Click() {
    if (!work_.HasFile()) return;
    CreateFindDialogs();
    if (FindDialog2->FindText().isEmpty())
        FindDialog2->Execute();
    else
        FindDialog2Find();
}

void TmainF::FindDialog1Find() {
    if (!work_.HasFile() || !FindDialog1 || FindDialog1->FindText().isEmpty()) return;
    const FindNameResult found = work_.FindName(ui::QStringToBytes(FindDialog1->FindText()));
    if (found.Status == FindNameStatus::InvalidName) {
        Show(found.Shown);
        return;
    }
    if (found.Status == FindNameStatus::Found) {
        if (!ConfirmLeavingTypedText()) return;
        RichEdit1->clear();
        ListBox2->Clear();
        ShowWait();
        ShowEntry(found.Hit);
        if (found.Learn) LearnFoundName(found.Hit, found.Name);
    } else {
        Show(found.Shown);
    }
    SetLabel1(QString());
}

void TmainF::LearnFoundName(const EntryRef& entry, const std::string& name) {
    ShowWait();
    const Notices recorded = work_.LearnName(entry, name);
    ListBox1->SetItemIndex(entry.Table);
    ListBox1Click();
    ListBox2->SetItemIndex(-1);
    ListBox2->SetItemIndex(FirstEntryRowNamed(work_, entry.Table, name));
    ListBox2Click();
    Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
    Show(recorded);
}

void TmainF::FindDialog1Close() {
    // AppMinimize closes the dialog too, and FindNameHidden tells that closing from the user's
    // own. Only the user's clears FindNameOpen, so a dialog the user closed is not reopened on
    // restore.
    if (!FindNameHidden) FindNameOpen = false;
}

void TmainF::FindDialog2Find() {
    if (!work_.HasFile() || !FindDialog2 || FindDialog2->FindText().isEmpty()) return;
    FindDialog2->CloseDialog();
    if (FindDialog2->Options() != FindOptions{} || FilterActive()) {
        FindWithOptions();
        return;
    }
    const std::string needle = ui::QStringToBytes(FindDialog2->FindText());
    if (const auto hit = work_.FindString(ListBox1->ItemIndex(), needle)) {
        if (!ConfirmLeavingTypedText()) return;
        RichEdit1->clear();
        ListBox2->Clear();
        ShowEntry(hit->Entry);
        if (work_.KeyNamesActive()) Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
        SelectInTextBox(ui::BytesToQString(needle));
    } else {
        Dialogs().Message(this, QString::fromUtf8(kNothingFoundMessage));
    }
    SetLabel1(QString());
}

void TmainF::SelectInTextBox(const QString& text) {
    RichEdit1->setFocus();
    QTextCursor cursor = RichEdit1->textCursor();
    // Raw text keeps no-break spaces, and its positions are cursor positions.
    const qsizetype at = RichEdit1->document()->toRawText().indexOf(text, cursor.selectionEnd());
    if (at < 0) return;
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + text.size()), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(cursor);
}

void TmainF::Replase1Click() {
    if (!work_.HasFile() || !replasF || !ConfirmLeavingTypedText()) return;
    since_change_shown_.start();
    changes_unread_ = 0;
    replasF->Execute(ListBox1->ItemIndex());
}

void TmainF::FollowReplacedEntry(const EntryRef& changed) {
    if (++changes_unread_ < kChangesPerClockReading) return;
    changes_unread_ = 0;
    if (since_change_shown_.elapsed() < kFollowIntervalMs) return;
    ShowEntry(changed);
    since_change_shown_.restart();
}

void TmainF::ShowNameOfSelectedEntry() {
    if (work_.KeyNamesActive()) Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
}

void TmainF::AppMinimize() {
    if (!FindNameOpen || !FindDialog1) return;
    // Marked first, so that the dialog's close event keeps FindNameOpen.
    FindNameHidden = true;
    FindDialog1->CloseDialog();
}

void TmainF::AppRestore() {
    if (!FindNameOpen || !FindDialog1) return;
    FindDialog1->Execute();
    // Cleared only after the dialog is back; from here on its closing counts as the user's again.
    FindNameHidden = false;
}

}  // namespace korvat
