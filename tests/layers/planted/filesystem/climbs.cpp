// Planted for the layer check's own test: an include that climbs out of the
// folder form to reach a layer above.

#include "../document/SA_GXT.h"
#include "filesystem/file_io.h"
