// What the window shows of the document: the two lists, the text box, the
// status label, and the two selection handlers every command reuses.

#include <QCoreApplication>

#include "document/SA_GXT.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"

namespace korvat {

QString TmainF::CurrentFile() const { return ui::FromPath(work_.CurrentFile()); }

const TTable* TmainF::SelectedTable() const { return work_.TableAt(ListBox1->ItemIndex()); }

TypedText TmainF::TextBoxContents() const {
    return TypedText{ListBox1->ItemIndex(), ListBox2->ItemIndex(), RichEdit1Bytes()};
}

void TmainF::Show(const Notices& notices, QWidget* parent) {
    QWidget* over = parent ? parent : this;
    for (const Notice& notice : notices) {
        const QString text = QString::fromUtf8(notice.Text);
        switch (notice.What) {
            case Notice::Kind::Message:
                Dialogs().Message(over, text);
                break;
            case Notice::Kind::Warning:
                Dialogs().Warning(over, text);
                break;
            case Notice::Kind::Error:
                Dialogs().Error(over, text);
                break;
        }
    }
}

void TmainF::ShowSelectedText() {
    shown_table_row_ = ListBox1->ItemIndex();
    shown_entry_row_ = ListBox2->ItemIndex();
    if (const auto text = SelectedText())
        SetRichEdit1Bytes(DecodeForDisplay(*text, CurrentTextSettings()));
}

void TmainF::ShowSelectedEntryAgain() {
    if (!work_.HasFile()) return;
    const auto text = SelectedText();
    if (!text) return;
    const bool wasBusy = Busy;
    Busy = true;
    SetRichEdit1Bytes(DecodeForDisplay(*text, CurrentTextSettings()));
    Busy = wasBusy;
}

int TmainF::SelectedKey() const {
    return work_.KeyAt(ListBox1->ItemIndex(), ListBox2->ItemIndex());
}

std::optional<std::string_view> TmainF::SelectedText() const {
    const int key = SelectedKey();
    if (key < 0) return std::nullopt;
    return SelectedTable()->Key(static_cast<std::size_t>(key)).Text();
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
    ProcessMessages();
}

std::string TmainF::RichEdit1Bytes() const { return ui::TextBoxBytes(*RichEdit1); }

void TmainF::SetRichEdit1Bytes(std::string_view bytes) { ui::SetTextBoxBytes(*RichEdit1, bytes); }

void TmainF::FillTableList() {
    QStringList rows;
    const auto& tables = work_.Document().Tables;
    rows.reserve(static_cast<qsizetype>(tables.size()));
    for (const auto& table : tables) rows << ui::BytesToQString(TableName(table));
    ListBox1->SetRows(std::move(rows));
}

void TmainF::FillEntryRows() {
    QStringList rows;
    if (const TTable* table = SelectedTable()) {
        rows.reserve(static_cast<qsizetype>(table->Order().size()));
        char hex[8];
        for (const int key : table->Order())
            rows << ui::BytesToQString(table->Key(static_cast<std::size_t>(key)).NameView(hex));
    }
    ListBox2->SetRows(std::move(rows));
}

void TmainF::FillEntryList() {
    FillEntryRows();
    ShowMarks();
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
    Busy = true;
    SetLabel1(QString());
    ListBox2->Clear();
    RichEdit1->clear();
    ShowWait();
    FillEntryList();
    ProcessMessages();
    ListBox2->SetItemIndex(0);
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

void TmainF::RichEdit1Change() {
    if (work_.HasFile() && !Busy) SetLabel1(kSavePrompt);
}

}  // namespace korvat
