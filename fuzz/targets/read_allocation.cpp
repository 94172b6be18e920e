// What a read may allocate: reading any input as a GXT file (both variants:
// the header word chooses) or as a key-name dictionary allocates, in all, no
// more than a small multiple of the input's size. A file that claims more
// than it holds (keys sharing one long text, a huge directory) must not make
// the program ask for memory the file does not account for.

#include <memory>
#include <string>

#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "fuzz/allocation_counter.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {
namespace {

// A table costs some 80 bytes for a 12-byte directory record and an entry 28
// for an 8-byte key record; the input is copied once more.
constexpr std::size_t kBytesPerInputByte = 10;
constexpr std::size_t kFixedAllowance = 64 * 1024;

void RequireWithinBound(std::size_t allocated, std::size_t inputSize, const char* read) {
    const std::size_t bound = kBytesPerInputByte * inputSize + kFixedAllowance;
    Require(allocated <= bound, std::string(read) + " allocated " + std::to_string(allocated) +
                                    " bytes for an input of " + std::to_string(inputSize));
}

}  // namespace

void ReadAllocationTarget(std::string_view data) {
    {
        GxtDocument doc;
        AllocationCount count;
        try {
            ParseGxt(doc, data);
        } catch (const GxtError&) {
        }
        RequireWithinBound(count.Total(), data.size(), "the GXT reader");
    }
    auto image = std::make_shared<const std::string>(data);
    AllocationCount count;
    const KeyNameDictionary dictionary = IndexDictionary(image);
    RequireWithinBound(count.Total(), data.size(), "the dictionary index");
}

}  // namespace korvat::fuzz
