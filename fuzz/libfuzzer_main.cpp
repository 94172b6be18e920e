// libFuzzer driver of one entry of kFuzzTargets, chosen at build time by
// KORVAT_FUZZ_TARGET (its name).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace {

const korvat::fuzz::FuzzTarget& ChosenTarget() {
    for (const auto& target : korvat::fuzz::kFuzzTargets) {
        if (std::strcmp(target.name, KORVAT_FUZZ_TARGET) == 0) return target;
    }
    // A build with a misspelt name compiles, and stops here at its first input.
    std::fprintf(stderr, "unknown fuzz target %s\n", KORVAT_FUZZ_TARGET);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Initialised by the first input and kept, so the table is searched once per process.
    static const korvat::fuzz::FuzzTarget& target = ChosenTarget();
    try {
        target.run(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const korvat::fuzz::PropertyViolation& violation) {
        // Printed before the abort, which ends the process without unwinding. Exceptions of other
        // types are not caught here and leave the function.
        std::fprintf(stderr, "property violated in %s: %s\n", target.name, violation.what());
        std::abort();
    }
    return 0;
}
