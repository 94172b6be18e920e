// The questions before the open document is written over a file.

#include <QTextDocument>

#include "window/mainU.h"

namespace korvat {

bool TmainF::ConfirmWritingCutShort(const std::filesystem::path& target) {
    const auto question = work_.CutShortQuestion(target);
    if (!question) return true;
    // "No" is the default: Enter must not lose what the file holds beyond the cut.
    return Dialogs().Choose(this, QString::fromUtf8(*question),
                            {QStringLiteral("Yes"), QStringLiteral("No")}, 1) == 0;
}

bool TmainF::ConfirmOverwritingChangedFile(const TypedText& typed) {
    QStringList buttons{QStringLiteral("Yes"), QStringLiteral("No")};
    if (work_.CanReload()) buttons << QStringLiteral("Reload");
    // "No" is the default: Enter must not overwrite the other program's work.
    // No leaves the file and the document as they are.
    switch (Dialogs().Choose(this, QString::fromUtf8(work_.ChangedOnDiskQuestion()), buttons, 1)) {
        case 0:
            return true;
        case 2:
            ReloadChangedFile(typed);
            return false;
        default:
            return false;
    }
}

void TmainF::ReloadChangedFile(const TypedText& typed) {
    Busy = true;
    ShowWait();
    const Notices shown = work_.Reload(typed);
    ShowAfterStep(RowRef{typed.TableRow, typed.EntryRow});
    // What was typed is a step of the record now: Ctrl+Z reaches it.
    RichEdit1->document()->clearUndoRedoStacks();
    Show(shown);
}

}  // namespace korvat
