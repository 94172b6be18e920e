// File > Save and Next Untranslated (Ctrl+Enter): the typed text stored and
// the file written, as Save does, then on to the next untranslated entry.

#include "window/mainU.h"

namespace korvat {

void TmainF::SaveAndNextUntranslated1Click() {
    if (!work_.HasFile()) return;
    if (work_.OpenedEarlierVersion()) {
        // As Save: a version kept in the data folder is written elsewhere.
        SaveAs1Click();
        if (!work_.HasFile() || work_.OpenedEarlierVersion() || Label1->text() == kSavePrompt)
            return;
    } else if (!SaveTypedText(TextBoxContents())) {
        return;
    }
    FindNextUntranslated1Click();
}

}  // namespace korvat
