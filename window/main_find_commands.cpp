// Find Name, Find String, Find Next, and the Find Name dialog across minimize and restore.

#include "window/mainU.h"

namespace korvat {

void TmainF::Find1Click() {}

void TmainF::FindString1Click() {}

void TmainF::Findnext1Click() {}

void TmainF::AppMinimize() {}

void TmainF::AppRestore() {}

void TmainF::Replase1Click() {}

}  // namespace korvat
