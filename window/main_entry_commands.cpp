// Adding and deleting entries.

#include "window/mainU.h"

namespace korvat {

void TmainF::AddTab1Click() {}

void TmainF::Delete1Click() {}

}  // namespace korvat
