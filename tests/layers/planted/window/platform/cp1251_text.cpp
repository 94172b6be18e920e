// Planted for the layer check's own test: the file that may include the code
// page's table, and nothing else of the core.

#include "transcoding/cp1251.h"
#include "transcoding/text_rule.h"  // against the layers: the exception names one header
