/*
 * Builds the three dialogs before the single AttachDialogs call, which needs all their pointers;
 * their Qt parent deletes them.
 */
#include "window/program_windows.h"

#include "window/AddNameU.h"
#include "window/alfabet.h"
#include "window/mainU.h"
#include "window/replasU.h"

namespace korvat {

void CreateProgramDialogs(TmainF& main) {
    auto* fonts = new TFonts(&main);
    auto* replas = new TreplasF(&main);
    auto* addName = new TAddNameF(&main);
    main.AttachDialogs(fonts, replas, addName);
}

}  // namespace korvat
