// "Fonts": the font map dialog, offered in GTA SA mode only.

#include "window/alfabet.h"
#include "window/mainU.h"

namespace korvat {

void TmainF::Fonts1Click() {
    // A saved map shows the entry afresh.
    if (!work_.GTASA() || Fonts == nullptr || !ConfirmLeavingTypedText()) return;
    // Busy keeps the dialog's re-display of the entry from prompting to save.
    Busy = true;
    Fonts->exec();
    Busy = false;
}

}  // namespace korvat
