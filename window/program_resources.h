#pragma once
// The pictures built into the program: its icon and the splash artwork.

#include <QIcon>
#include <QPixmap>

namespace korvat {

// Registers the resources of the window library; safe to call repeatedly.
void InitProgramResources();

QIcon ProgramIcon();      // 32 x 32
QPixmap SplashPicture();  // 356 x 353

}  // namespace korvat
