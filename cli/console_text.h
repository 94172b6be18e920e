#pragma once
// The companion's UTF-8 output as a Windows console takes it: UTF-16, a
// piece at a time. A character whose bytes are split between two writes
// waits for the rest.

#include <string>

namespace korvat::cli {

// The UTF-16 of the UTF-8 bytes in `pending`, which keeps only a sequence cut
// short at its end (at most three bytes) for the next call. Bytes that are
// not UTF-8 become U+FFFD.
std::u16string TakeUtf16(std::string& pending);

}  // namespace korvat::cli
