// Naming entries from the key-name dictionary.

#include "window/mainU.h"

namespace korvat {

void TmainF::AddKeyName1Click() {}

}  // namespace korvat
