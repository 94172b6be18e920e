// Files that reach the window from outside its open dialog: the one named on
// the command line (a file manager's "Open with") and one dropped on it.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "window/dropped_file.h"
#include "window/mainU.h"

namespace korvat {

void TmainF::OpenAtStart(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments[1].isEmpty()) return;
    // A name relative to the folder the editor was started in; the recent
    // list keeps full paths.
    OpenGivenFile(QFileInfo(arguments[1]).absoluteFilePath());
}

// Qt gives these names with '/' on every system; the caption, the recent
// list and the settings file show them as the system writes them ('\\' on
// Windows), as the open dialog's are.
void TmainF::OpenGivenFile(const QString& path) {
    if (ConfirmLeavingFile()) OpenGxtFile(QDir::toNativeSeparators(path));
}

void TmainF::dragEnterEvent(QDragEnterEvent* event) {
    if (ui::DroppedGxtFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TmainF::dropEvent(QDropEvent* event) {
    const auto path = ui::DroppedGxtFile(event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OpenGivenFile(*path);
}

}  // namespace korvat
