#pragma once
// What a workspace command asks to show, shown as boxes of the dialogs seam.

#include "window/platform/dialogs.h"
#include "workspace/notice.h"

namespace korvat::ui {

// Each notice in order, over `parent`.
void ShowNotices(Dialogs& dialogs, QWidget* parent, const Notices& notices);

}  // namespace korvat::ui
