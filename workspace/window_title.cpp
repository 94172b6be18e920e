/*
 * Builds the caption and the status bar's name from the workspace's state, both with the same path
 * conversion and cut-short mark.
 */
#include "workspace/window_title.h"

#include "workspace/path_text.h"

namespace korvat {
namespace {

constexpr const char* kProgramName = "Korvat_Editor";
constexpr const char* kCutShortMark = " (cut short)";

}  // namespace

std::string WindowTitle(const Workspace& work, bool unsaved) {
    if (!work.HasFile()) return kProgramName;
    std::string title = PathText(work.CurrentFile().filename());
    if (unsaved) title += '*';
    // The star comes before this mark: "a.gxt", unsaved and cut short, gives "a.gxt* (cut short) -
    // Korvat_Editor".
    if (work.OpenedCutShort()) title += kCutShortMark;
    return title + " - " + kProgramName;
}

std::string FileNameShown(const Workspace& work) {
    if (!work.HasFile()) return {};
    std::string name = PathText(work.CurrentFile().filename());
    if (work.OpenedCutShort()) name += kCutShortMark;
    return name;
}

}  // namespace korvat
