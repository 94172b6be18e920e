// The title bar: the open file's name, marked while it differs from what is
// on disk; and the Undo and Redo items, enabled when they can act.

#include <QTextDocument>

#include "window/mainU.h"
#include "workspace/window_title.h"

namespace korvat {

void TmainF::ShowTitle() {
    const bool differs =
        work_.HasFile() && (work_.DiffersFromFile() || Label1->text() == kSavePrompt);
    const QString title = QString::fromUtf8(WindowTitle(work_, differs));
    if (windowTitle() != title) setWindowTitle(title);
    const QTextDocument* typing = RichEdit1->document();
    Undo1->setEnabled(typing->isUndoAvailable() || (work_.HasFile() && work_.CanUndo()));
    Redo1->setEnabled(typing->isRedoAvailable() || (work_.HasFile() && work_.CanRedo()));
}

}  // namespace korvat
