#pragma once
// The file layer's side of the test seam (fault_injection.h): every counted
// operation asks here first whether it must fail.

#include "filesystem/fault_injection.h"

namespace korvat::files::detail {

// Counts `operation`; true when the armed test seam makes this one fail.
bool ShouldFail(testing::Operation operation);

}  // namespace korvat::files::detail
