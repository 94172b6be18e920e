// The status bar, refreshed whenever the event queue runs empty.

#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {

void TmainF::StatusBar() {
    const QString name = work_.HasFile() ? ui::FromPath(work_.CurrentFile().filename()) : QString();
    StatusPanels[0]->setText(QStringLiteral("  ") + name);
    StatusPanels[1]->setText(work_.GTASA() ? QStringLiteral(" GTA SA") : QStringLiteral(" GTA IV"));
    StatusPanels[2]->setText(work_.Usedecoding() ? QStringLiteral(" decoding : Yes")
                                                 : QStringLiteral(" decoding : No"));
    // Information only: a missing FONTS.fmp is no error.
    QString fontMap;
    if (work_.GTASA())
        fontMap = work_.FontMapFromFile() ? QStringLiteral("font map: FONTS.fmp")
                                          : QStringLiteral("font map: default");
    FontMapPanel->setText(fontMap);
    ShowTitle();
}

}  // namespace korvat
