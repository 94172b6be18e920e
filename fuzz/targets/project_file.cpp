// A translation's project file as found beside it: any bytes. Reading either
// refuses the file with a GxtError or gives states that the writer writes
// back into bytes that read as the same states and write as the same bytes.

#include "interchange/project_file.h"

#include <string>

#include "base/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

void ProjectFileTarget(std::string_view data) {
    EntryStates states;
    try {
        states = ParseProjectFile(data, "fuzz.gxt.korvat");
    } catch (const GxtError&) {
        return;
    }
    const std::string written = SerializeProjectFile(states);
    const EntryStates again = ParseProjectFile(written, "written");
    Require(again == states, "the written project file reads as other states");
    Require(SerializeProjectFile(again) == written, "the project file is written two ways");
}

}  // namespace korvat::fuzz
