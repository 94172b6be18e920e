// Planted for the layer check's own test: the window is a view over the
// workspace and may not reach the document below it, nor use the one
// exception of its Windows-1251 conversion from another file.

#include "document/SA_GXT.h"     // against the layers
#include "transcoding/cp1251.h"  // allowed in window/platform/cp1251_text.cpp only
#include "workspace/workspace.h"
