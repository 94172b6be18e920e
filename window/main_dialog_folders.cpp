// Where the file dialogs start: the GXT dialogs in the open file's folder
// (or the last file's), the exchange dialogs in the folder last used for an
// exchange (or, before the first, the open file's).

#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {

ui::FileDialogSpec TmainF::InGxtFolder(ui::FileDialogSpec dialog) const {
    dialog.Folder = CurrentFile.isEmpty() ? LastGxtFolder : ui::ToPath(CurrentFile).parent_path();
    return dialog;
}

ui::FileDialogSpec TmainF::InExchangeFolder(ui::FileDialogSpec dialog) const {
    if (LastExchangeFolder.empty()) return InGxtFolder(std::move(dialog));
    dialog.Folder = LastExchangeFolder;
    return dialog;
}

}  // namespace korvat
