// A file opened cut short: the question before the shortened document is
// written over it.

#include <system_error>

#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {

std::optional<std::string> Workspace::CutShortQuestion(const std::filesystem::path& target) const {
    if (!HasFile() || !cut_short_tables_ || cut_short_saved_) return std::nullopt;
    std::error_code error;
    if (target != current_file_ && !std::filesystem::equivalent(target, current_file_, error))
        return std::nullopt;
    return PathText(current_file_) + " was cut short when it was opened: saving writes only the " +
           std::to_string(*cut_short_tables_) + " tables that were read. Save anyway?";
}

}  // namespace korvat
