#include "window/program_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitKorvatResources() { Q_INIT_RESOURCE(Korvat_Editor); }

namespace korvat {

void InitProgramResources() {
    static const bool done = (InitKorvatResources(), true);
    (void)done;
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/korvat/icon.png")); }

QPixmap SplashPicture() { return QPixmap(QStringLiteral(":/korvat/splash.jpg")); }

}  // namespace korvat
