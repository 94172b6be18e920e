// The status bar and the window's caption, refreshed whenever the event
// queue runs empty.

#include "window/mainU.h"
#include "workspace/window_title.h"

namespace korvat {

void TmainF::StatusBar() {
    StatusPanels[0]->setText(QStringLiteral("  ") + QString::fromUtf8(FileNameShown(work_)));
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
