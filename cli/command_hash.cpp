// hash NAME...: the key hash of each name, as the dictionaries use names.
#include <cstdio>

#include "cli/commands.h"
#include "document/CRC32u.h"
#include "transcoding/cp1251.h"

namespace korvat::cli {

int RunHash(const Arguments& args, Context& context) {
    const bool gtasa = args.GTASA.value_or(true);
    for (const auto& name : args.Operands) {
        // Names in the program are Windows-1251 bytes; the command line is UTF-8.
        const std::uint32_t hash = KeyHash(Utf8ToCp1251(name), gtasa);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(hash));
        context.Out << name << '\t' << digits << '\n';
    }
    return kExitOk;
}

}  // namespace korvat::cli
