// The status bar, refreshed whenever the event queue runs empty.

#include <QFileInfo>

#include "window/mainU.h"

namespace korvat {

void TmainF::StatusBar() {
    const QString name = CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).fileName();
    StatusPanels[0]->setText(QStringLiteral("  ") + name);
    StatusPanels[1]->setText(GTASA ? QStringLiteral(" GTA SA") : QStringLiteral(" GTA IV"));
    StatusPanels[2]->setText(Usedecoding ? QStringLiteral(" decoding : Yes") : QStringLiteral(" decoding : No"));
}

}  // namespace korvat
