// The title bar: the open file's name, marked while it differs from what is
// on disk; and the Undo and Redo items, enabled when they can act.

#include <QTextDocument>

#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {

void TmainF::ShowTitle() {
    QString title = QStringLiteral("Korvat_Editor");
    if (work_.HasFile()) {
        const bool differs = work_.DiffersFromFile() || Label1->text() == kSavePrompt;
        title = ui::FromPath(work_.CurrentFile().filename()) +
                (differs ? QStringLiteral("* - ") : QStringLiteral(" - ")) + title;
    }
    if (windowTitle() != title) setWindowTitle(title);
    const QTextDocument* typing = RichEdit1->document();
    Undo1->setEnabled(typing->isUndoAvailable() || (work_.HasFile() && work_.CanUndo()));
    Redo1->setEnabled(typing->isRedoAvailable() || (work_.HasFile() && work_.CanRedo()));
}

}  // namespace korvat
