// Find Name, Find String and Find Next, opening Replace, and the Find Name
// dialog's coming and going with the application's minimize and restore.

#include <QTextCursor>

#include "document/CRC32u.h"
#include "document/display_rows.h"
#include "document/text_search.h"
#include "window/find_dialog.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/replasU.h"

namespace korvat {

void TmainF::CreateFindDialogs() {
    if (FindDialog1) return;
    FindDialog1 = new FindDialog(QStringLiteral("FindDialog1"), this);
    FindDialog2 = new FindDialog(QStringLiteral("FindDialog2"), this);
    connect(FindDialog1, &FindDialog::find, this, [this] { RunCommand(&TmainF::FindDialog1Find); });
    connect(FindDialog1, &FindDialog::closed, this, [this] { RunCommand(&TmainF::FindDialog1Close); });
    connect(FindDialog2, &FindDialog::find, this, [this] { RunCommand(&TmainF::FindDialog2Find); });
}

void TmainF::Find1Click() {
    if (CurrentFile.isEmpty()) return;
    CreateFindDialogs();
    FindDialog1->Execute();
    FindNameOpen = true;
}

void TmainF::FindString1Click() {
    if (CurrentFile.isEmpty()) return;
    FindResumeIndex = 0;
    CreateFindDialogs();
    FindDialog2->Execute();
}

void TmainF::Findnext1Click() {
    if (CurrentFile.isEmpty()) return;
    CreateFindDialogs();
    if (FindDialog2->FindText().isEmpty())
        FindDialog2->Execute();
    else
        FindDialog2Find();
}

void TmainF::ShowFoundEntry(int table, int key) {
    ListBox1->SetItemIndex(table);
    ListBox1Click();
    const TTable* shown = SelectedTable();
    if (!shown) return;
    ListBox2->SetItemIndex(DisplayRowOfKey(*shown, key));
    ListBox2Click();
}

void TmainF::FindDialog1Find() {
    if (CurrentFile.isEmpty() || !FindDialog1 || FindDialog1->FindText().isEmpty()) return;
    const std::string name = FindNameKey(ui::QStringToBytes(FindDialog1->FindText()), GTASA);
    if (!IsValidKeyName(name, GTASA)) {
        Dialogs().Message(this, QString::fromUtf8(InvalidKeyNameMessage(GTASA)));
        return;
    }
    const auto hit = FindKeyByHash(TheDocument(), KeyHash(name, GTASA));
    if (hit) {
        RichEdit1->clear();
        ListBox2->Clear();
        ShowWait();
        ShowFoundEntry(hit->Table, hit->Key);
        const KeyView found = TheDocument().Tables[hit->Table].Key(static_cast<std::size_t>(hit->Key));
        if (KeyNamesActive && found.Name() != name) LearnFoundName(hit->Table, hit->Key, name);
    } else {
        Dialogs().Message(this, QString::fromUtf8(kNothingFoundMessage));
    }
    SetLabel1(QString());
}

void TmainF::LearnFoundName(int tableIndex, int key, const std::string& name) {
    TTable& table = TheDocument().Tables[tableIndex];
    ShowWait();
    LearnKeyName(table, key, name);
    ListBox1->SetItemIndex(tableIndex);
    ListBox1Click();
    ListBox2->SetItemIndex(-1);
    ListBox2->SetItemIndex(FirstRowWithName(table, name));
    ListBox2Click();
    Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
    RecordLearnedName(name);
}

void TmainF::FindDialog1Close() {
    if (!FindNameHidden) FindNameOpen = false;
}

void TmainF::FindDialog2Find() {
    if (CurrentFile.isEmpty() || !FindDialog2 || FindDialog2->FindText().isEmpty()) return;
    FindDialog2->CloseDialog();
    const std::string needle = ui::QStringToBytes(FindDialog2->FindText());
    const auto hit = FindString(TheDocument(), ListBox1->ItemIndex(), FindResumeIndex, needle,
                                CurrentTextSettings());
    if (hit) {
        RichEdit1->clear();
        ListBox2->Clear();
        ShowFoundEntry(hit->Entry.Table, hit->Entry.Key);
        if (KeyNamesActive) Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
        SelectInTextBox(ui::BytesToQString(needle));
        FindResumeIndex = hit->ResumeIndex;
    } else {
        Dialogs().Message(this, QString::fromUtf8(kNothingFoundMessage));
        FindResumeIndex = 0;
    }
    SetLabel1(QString());
}

void TmainF::SelectInTextBox(const QString& text) {
    RichEdit1->setFocus();
    QTextCursor cursor = RichEdit1->textCursor();
    // Raw text keeps no-break spaces, and its positions are cursor positions.
    const int at = RichEdit1->document()->toRawText().indexOf(text, cursor.selectionEnd());
    if (at < 0) return;
    cursor.setPosition(at);
    cursor.setPosition(at + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    RichEdit1->setTextCursor(cursor);
}

void TmainF::Replase1Click() {
    if (CurrentFile.isEmpty() || !replasF) return;
    replasF->exec();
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
    FindNameHidden = false;
}

}  // namespace korvat
