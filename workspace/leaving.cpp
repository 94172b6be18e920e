// What the workspace says before the window leaves the open file or the
// typed text: the question to ask, and where the file dialogs start.

#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {

std::optional<std::string> Workspace::LeaveQuestion(bool typedTextUnsaved) const {
    if (!ask_to_save_ || !typedTextUnsaved || !HasFile()) return std::nullopt;
    return "Save the changes to " + PathText(current_file_.filename()) + "?";
}

std::optional<std::string> Workspace::LeaveFileQuestion(bool typedTextUnsaved) const {
    if (!HasFile()) return std::nullopt;
    if (!DiffersFromFile() && !(ask_to_save_ && typedTextUnsaved)) return std::nullopt;
    return "Save the changes to " + PathText(current_file_.filename()) + "?";
}

std::filesystem::path Workspace::GxtFolder() const {
    return HasFile() ? current_file_.parent_path() : last_gxt_folder_;
}

std::filesystem::path Workspace::OriginalFolder() const {
    return original_folder_.empty() ? GxtFolder() : original_folder_;
}

std::filesystem::path Workspace::ExchangeFolder() const {
    return exchange_folder_.empty() ? GxtFolder() : exchange_folder_;
}

}  // namespace korvat
