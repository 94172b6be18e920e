// The original beside the translation: opening and closing it, the pane and
// the token line, the entry list's marks, the progress in the status bar and
// Find Next Untranslated. Without an original the window is as before.

#include <QPlainTextEdit>

#include "window/entry_state_panel.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"

namespace korvat {

void TmainF::OpenOriginal1Click() {
    const auto chosen =
        Dialogs().OpenFile(this, ui::StartingIn(OpenDialog4, DialogFolder(work_.OriginalFolder())));
    if (!chosen) return;
    Show(work_.OpenOriginal(*chosen));
    ShowOriginalLayout();
}

void TmainF::CloseOriginal1Click() {
    if (!work_.HasOriginal()) return;
    work_.CloseOriginal();
    ShowOriginalLayout();
}

// The mark is read back from the workspace after the change. Just the pane is redrawn; marks,
// progress and layout stay as they are.
void TmainF::DecodeOriginal1Click() {
    work_.ChooseDecodeOriginal(!work_.DecodeOriginal());
    DecodeOriginal1->setChecked(work_.DecodeOriginal());
    ShowOriginal();
}

void TmainF::FindNextUntranslated1Click() {
    if (!work_.HasFile() || !work_.HasOriginal()) return;
    auto next = FilterActive()
                    ? NextUntranslatedWithinFilter()
                    : work_.NextUntranslated(ListBox1->ItemIndex(), ListBox2->ItemIndex());
    if (!next) {
        Dialogs().Message(this, QString::fromUtf8(kNoUntranslatedMessage));
        return;
    }
    if (Label1->text() == kSavePrompt) {
        if (!ConfirmLeavingTypedText()) return;
        // The text saved may have been the untranslated entry's.
        next = FilterActive()
                   ? NextUntranslatedWithinFilter()
                   : work_.NextUntranslated(ListBox1->ItemIndex(), ListBox2->ItemIndex());
        if (!next) return;
    }
    if (next->TableRow != ListBox1->ItemIndex()) {
        ListBox1->SetItemIndex(next->TableRow);
        ListBox1Click();
    }
    ListBox2->SetItemIndex(next->EntryRow);
    ListBox2Click();
}

void TmainF::EnableOriginalCommands() {
    const bool open = work_.HasOriginal();
    for (QAction* command :
         {CloseOriginal1, FindNextUntranslated1, ExportPO1, ImportPO1, FillIdentical1})
        command->setEnabled(open);
}

void TmainF::ShowOriginalLayout() {
    const bool open = work_.HasOriginal();
    EnableOriginalCommands();
    RichEdit2->setVisible(open);
    StatePanel->setVisible(open);
    Label2->setVisible(open);
    ProgressPanel->setVisible(open);
    // The window grows by the pane's width while an original is open.
    ApplyWindowSizing();
    ShowMarks();
    ShowProgress();
    ShowOriginal();
}

void TmainF::ShowOriginal() {
    if (!work_.HasOriginal() || !work_.HasFile()) {
        RichEdit2->clear();
        Label2->clear();
        ShowEntryState();
        ShowOriginalAids();  // after the state's marks, which it adds to
        return;
    }
    const OriginalPane pane = work_.OriginalOf(ListBox1->ItemIndex(), ListBox2->ItemIndex());
    ui::SetTextBoxBytes(*RichEdit2, pane.Text);
    Label2->setText(QString::fromUtf8(pane.Tokens));
    ShowEntryState();
    ShowOriginalAids();  // after the state's marks, which it adds to
}

void TmainF::ShowMarks() {
    std::vector<EntryMark> marks = work_.MarksOf(ListBox1->ItemIndex());
    std::vector<std::uint8_t> rows(marks.size());
    for (std::size_t r = 0; r < marks.size(); ++r) rows[r] = static_cast<std::uint8_t>(marks[r]);
    ListBox2->SetMarks(std::move(rows));
    FollowChecks();
}

void TmainF::ShowProgress() {
    if (!work_.HasOriginal() || !work_.HasFile()) {
        ProgressPanel->clear();
        return;
    }
    const Progress table = work_.TableProgress(ListBox1->ItemIndex());
    const Progress file = work_.FileProgress();
    ProgressPanel->setText(QStringLiteral(" table: translated %1 of %2, file: translated %3 of %4")
                               .arg(table.Translated)
                               .arg(table.Total)
                               .arg(file.Translated)
                               .arg(file.Total));
}

}  // namespace korvat
