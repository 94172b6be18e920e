// Before the typed text is stored: the question about characters that
// storing would alter.

#include <QTextCursor>
#include <algorithm>

#include "window/mainU.h"
#include "window/storable_prompt.h"

namespace korvat {

std::optional<TypedText> TmainF::StorableTypedText(const TypedText& typed) {
    // The typed text is the box's: its characters without a byte are the box's.
    const auto question =
        QuestionBeforeStoring(work_, typed, CharactersWithoutByte(RichEdit1->toPlainText()));
    std::optional<std::string> bytes =
        ConfirmStoring(Dialogs(), this, work_, question, typed.Bytes);
    if (!bytes) return std::nullopt;
    if (*bytes == typed.Bytes) return typed;
    // The substitutes are shown as they are stored, the caret where it was.
    const int caret = RichEdit1->textCursor().position();
    const bool wasBusy = Busy;
    Busy = true;
    SetRichEdit1Bytes(*bytes);
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.setPosition(
        std::min(caret, static_cast<int>(RichEdit1->document()->characterCount() - 1)));
    RichEdit1->setTextCursor(cursor);
    Busy = wasBusy;
    return TypedText{typed.TableRow, typed.EntryRow, std::move(*bytes)};
}

}  // namespace korvat
