#pragma once
// Planted for the layer check's own test: the document layer may not use
// the interchange layer above it.

#include <string>

#include "document/SA_GXT.h"
#include "interchange/po_reader.h"  // against the layers
