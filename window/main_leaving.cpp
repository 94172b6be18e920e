// Leaving typed text: the lists' choices by the user, and the question that
// "Ask to save typed text" puts before the text is dropped; leaving the open
// file, and the question when the document differs from it.

#include "window/mainU.h"

namespace korvat {

bool TmainF::ConfirmLeavingTypedText() {
    const auto question = work_.LeaveQuestion(Label1->text() == kSavePrompt);
    if (!question) return true;
    switch (Dialogs().AskYesNoCancel(this, QString::fromUtf8(*question))) {
        case ui::Answer::Yes:
            return SaveTypedText(TypedText{shown_table_row_, shown_entry_row_, RichEdit1Bytes()});
        case ui::Answer::No:
            return true;
        case ui::Answer::Cancel:
            return false;
    }
    return false;
}

bool TmainF::ConfirmLeavingFile() {
    const bool typed = Label1->text() == kSavePrompt;
    const auto question = work_.LeaveFileQuestion(typed);
    if (!question) return true;
    switch (Dialogs().AskYesNoCancel(this, QString::fromUtf8(*question))) {
        case ui::Answer::Yes: {
            // Typed text is saved only where its own option asks about it.
            const bool withTyped = typed && work_.AskToSave();
            return SaveTypedText(TypedText{shown_table_row_, shown_entry_row_,
                                           withTyped ? RichEdit1Bytes() : std::string()});
        }
        case ui::Answer::No:
            return true;
        case ui::Answer::Cancel:
            return false;
    }
    return false;
}

// The list already shows the user's choice; Cancel puts back the row whose
// entry the text box still holds.
void TmainF::TableChosen() {
    if (ConfirmLeavingTypedText())
        ListBox1Click();
    else
        ListBox1->SetItemIndex(shown_table_row_);
}

void TmainF::EntryChosen() {
    if (ConfirmLeavingTypedText())
        ListBox2Click();
    else
        ListBox2->SetItemIndex(shown_entry_row_);
}

}  // namespace korvat
