// What the window shows of the document: the two lists, the text box, the
// status label, and the two selection handlers every command reuses.

#include <QCoreApplication>

#include "window/mainU.h"
#include "window/notice_boxes.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "workspace/display.h"

namespace korvat {

// Brings tables, entries and text from the workspace into the two lists, the text box and the
// status label. Choosing a table refills the entry list and shows an entry of it; choosing an
// entry reloads only the text box and what goes with it. While Busy is set, changes to the box are
// the program's own and RichEdit1Change ignores them. The save prompt in Label1 is also state:
// other methods compare the label with kSavePrompt, so clearing it marks the typing as settled.
QString TmainF::CurrentFile() const { return ui::FromPath(work_.CurrentFile()); }

TypedText TmainF::TextBoxContents() const {
    return TypedText{ListBox1->ItemIndex(), ListBox2->ItemIndex(), RichEdit1Bytes()};
}

void TmainF::Show(const Notices& notices, QWidget* parent) {
    ui::ShowNotices(Dialogs(), parent ? parent : this, notices);
}

void TmainF::ShowSelectedText() {
    // The rows are kept even when there is no text to show. ConfirmLeavingTypingForStep later
    // compares the box with the entry at these rows, not with the list's current selection.
    shown_table_row_ = ListBox1->ItemIndex();
    shown_entry_row_ = ListBox2->ItemIndex();
    if (const auto text = ShownText(work_, shown_table_row_, shown_entry_row_))
        SetRichEdit1Bytes(*text);
}

void TmainF::ShowSelectedEntryAgain() {
    if (!work_.HasFile()) return;
    const auto text = ShownText(work_, ListBox1->ItemIndex(), ListBox2->ItemIndex());
    if (!text) return;
    // A caller may already have set Busy, so the earlier value is put back instead of false.
    const bool wasBusy = Busy;
    Busy = true;
    SetRichEdit1Bytes(*text);
    Busy = wasBusy;
}

int TmainF::SelectedKey() const {
    return work_.KeyAt(ListBox1->ItemIndex(), ListBox2->ItemIndex());
}

void TmainF::SetLabel1(const QString& text) {
    Label1->setText(text);
    // The label grows with its text, as an auto-sized label does; its height
    // is the one the layout figures rely on.
    Label1->resize(std::max(1, Label1->fontMetrics().horizontalAdvance(text) + 2),
                   Label1->height());
}

void TmainF::ProcessMessages() { QCoreApplication::processEvents(); }

void TmainF::ShowWait() {
    SetLabel1(QStringLiteral("Wait ..."));
    // Handling events here lets the label be painted before long work blocks the event loop. It
    // can also run other handlers before returning.
    ProcessMessages();
}

std::string TmainF::RichEdit1Bytes() const { return ui::TextBoxBytes(*RichEdit1); }

void TmainF::SetRichEdit1Bytes(std::string_view bytes) { ui::SetTextBoxBytes(*RichEdit1, bytes); }

namespace {

QStringList ShownRows(const std::vector<std::string>& rows) {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(rows.size()));
    for (const std::string& row : rows) shown << ui::BytesToQString(row);
    return shown;
}

}  // namespace

void TmainF::FillTableList() { ListBox1->SetRows(ShownRows(TableRows(work_))); }

void TmainF::FillEntryRows() {
    ListBox2->SetRows(ShownRows(EntryRows(work_, ListBox1->ItemIndex())));
}

void TmainF::FillEntryList() {
    FillEntryRows();
    ShowMarks();
    // Filtering needs the new rows in place, and ListBox1Click asks for FirstShownRow only after
    // it.
    HideFilteredRows(true);
}

void TmainF::EnableControls(bool enabled) {
    ListBox1->setEnabled(enabled);
    ListBox2->setEnabled(enabled);
    EnableTextBox();
}

// Typing is taken only where Save has an entry to store it in.
void TmainF::EnableTextBox() { RichEdit1->setEnabled(ListBox2->isEnabled() && SelectedKey() >= 0); }

void TmainF::ClearControls() {
    ListBox1->Clear();
    ListBox2->Clear();
    RichEdit1->clear();
    Edit1->clear();
    EnableControls(false);
}

void TmainF::ListBox1Click() {
    if (!work_.HasFile()) return;
    // Set before the box is cleared, or emptying it would raise the save prompt.
    Busy = true;
    SetLabel1(QString());
    ListBox2->Clear();
    RichEdit1->clear();
    ShowWait();
    FillEntryList();
    ProcessMessages();
    ListBox2->SetItemIndex(FirstShownRow());
    ShowSelectedText();
    if (work_.KeyNamesActive()) Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
    EnableTextBox();
    ShowOriginal();
    ShowProgress();
    SetLabel1(QString());
    Busy = false;
}

void TmainF::ListBox2Click() {
    if (!work_.HasFile()) return;
    Busy = true;
    RichEdit1->clear();
    ShowSelectedText();
    if (work_.KeyNamesActive())
        Edit1->setText(ListBox2->Row(ListBox2->ItemIndex()));
    else
        Edit1->clear();
    EnableTextBox();
    ShowOriginal();
    SetLabel1(QString());
    Busy = false;
}

void TmainF::ShowEntry(const EntryRef& entry) {
    ListBox1->SetItemIndex(entry.Table);
    // The table's handler refills the entry list and picks its first shown row, so the wanted
    // entry can be selected only afterwards. ListBox2Click then replaces the text that the first
    // handler put in the box.
    ListBox1Click();
    ListBox2->SetItemIndex(EntryRowOf(work_, entry));
    ListBox2Click();
}

void TmainF::TextBoxChanged() {
    QString text = RichEdit1->toPlainText();
    if (text == box_text_) return;  // only the marks' formats changed
    box_text_ = std::move(text);
    RichEdit1Change();
}

void TmainF::RichEdit1Change() {
    if (work_.HasFile() && !Busy) SetLabel1(kSavePrompt);
}

}  // namespace korvat
