// Entry states and notes in the window: the Edit menu's "Mark as Reviewed",
// "Keep as Original" and "Not for Translation", the panel under the
// original pane, and File > "Update to New Original...". The workspace
// decides and records every change; the window shows it.

#include <QMenu>
#include <QPlainTextEdit>

#include "window/entry_state_panel.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

namespace korvat {

// Menu items and the note panel hand the selected table and entry rows to the workspace, which
// changes the entry's state or note. ShowStateChange then redraws marks, progress, entry state and
// title from what the workspace now holds. The check marks are read back through StatusOf, not
// taken from the click, so they agree with the record even if nothing changed.
// UpdatetoNewOriginal1Click asks about typed text first and, after a successful update, fills the
// lists again.
void TmainF::BuildStateItems(QMenu* edit) {
    MarkasReviewed1 = AddMenuItem(edit, "MarkasReviewed1", QStringLiteral("Mark as Re&viewed"), {},
                                  &TmainF::MarkasReviewed1Click);
    KeepasOriginal1 = AddCheckItem(edit, "KeepasOriginal1", QStringLiteral("&Keep as Original"),
                                   &TmainF::KeepasOriginal1Click);
    NotforTranslation1 =
        AddCheckItem(edit, "NotforTranslation1", QStringLiteral("Not for Tr&anslation"),
                     &TmainF::NotforTranslation1Click);
}

void TmainF::CreateStatePanel() {
    // RichEdit2 must exist by now, since the panel takes its font. The panel stays hidden until
    // there is a status to show beside an original.
    StatePanel = new ui::EntryStatePanel(Client);
    StatePanel->SetTextFont(RichEdit2->font());
    StatePanel->hide();
    connect(StatePanel, &ui::EntryStatePanel::NoteEdited, this,
            [this](const QString& note) { StatePanelNoteEdited(note); });
}

void TmainF::MarkasReviewed1Click() {
    if (!work_.HasFile()) return;
    work_.MarkReviewed(ListBox1->ItemIndex(), ListBox2->ItemIndex());
    ShowStateChange();
}

void TmainF::KeepasOriginal1Click() {
    if (!work_.HasFile()) return;
    work_.ToggleEntryState(ListBox1->ItemIndex(), ListBox2->ItemIndex(), EntryState::KeepOriginal);
    ShowStateChange();
}

void TmainF::NotforTranslation1Click() {
    if (!work_.HasFile()) return;
    work_.ToggleEntryState(ListBox1->ItemIndex(), ListBox2->ItemIndex(),
                           EntryState::NotForTranslation);
    ShowStateChange();
}

void TmainF::StatePanelNoteEdited(const QString& note) {
    if (!work_.HasFile()) return;
    work_.SetNote(ListBox1->ItemIndex(), ListBox2->ItemIndex(), ui::QStringToBytes(note));
    ShowStateChange();
}

void TmainF::ShowStateChange() {
    ShowMarks();
    ShowProgress();
    ShowEntryState();
    ShowTitle();
}

void TmainF::ShowEntryState() {
    const EntryStatus status = work_.StatusOf(ListBox1->ItemIndex(), ListBox2->ItemIndex());
    KeepasOriginal1->setChecked(status.State == EntryState::KeepOriginal);
    NotforTranslation1->setChecked(status.State == EntryState::NotForTranslation);
    MarkasReviewed1->setEnabled(status.State == EntryState::NeedsReview);
    // The menu items above follow the entry's state with or without an original; the panel and the
    // changed words need one.
    if (!work_.HasOriginal()) return;
    StatePanel->Show(status);
    // The spans are of the pane's text as the workspace gives it.
    const OriginalPane pane = work_.OriginalOf(ListBox1->ItemIndex(), ListBox2->ItemIndex());
    ui::MarkChangedWords(*RichEdit2, pane.Text, status.Changed.After);
    // The layout reads the panel's visibility and WantedHeight, so it has to come after
    // StatePanel->Show.
    FormResize();
}

void TmainF::UpdatetoNewOriginal1Click() {
    if (!work_.HasFile() || !ConfirmLeavingTypedText()) return;
    const auto chosen = Dialogs().OpenFile(this, OpenDialog4);
    if (!chosen) return;
    const int tableRow = ListBox1->ItemIndex();
    ShowWait();
    const UpdateResult update = work_.UpdateToNewOriginal(*chosen);
    SetLabel1(QString());
    if (update.Updated) {
        // Busy keeps RichEdit1Change from raising the save prompt while the rows are filled.
        Busy = true;
        // The new document may have fewer tables: row 5 of 3 tables becomes 2. With no tables the
        // upper bound is max(-1, 0) = 0, which keeps the clamp's range valid.
        ShowRows(std::clamp(tableRow, 0, std::max(work_.Document().TableCount() - 1, 0)), 0);
        Busy = false;
        ShowOriginalLayout();
    }
    Show(update.Shown);
}

}  // namespace korvat
