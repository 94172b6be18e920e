// File > Save and Next Untranslated (Ctrl+Enter): the typed text stored and
// the file written, as Save does, then on to the next untranslated entry.

#include "window/mainU.h"

namespace korvat {

void TmainF::SaveAndNextUntranslated1Click() {
    if (!work_.HasFile() || !SaveTypedText(TextBoxContents())) return;
    FindNextUntranslated1Click();
}

}  // namespace korvat
