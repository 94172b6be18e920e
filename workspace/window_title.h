#pragma once
// How the main window names the open file: in its caption and in the status
// bar's first panel (UTF-8).

#include <string>

#include "workspace/workspace.h"

namespace korvat {

// "Korvat_Editor" with no file open; otherwise "NAME - Korvat_Editor", with
// "*" after the name while what the user changed is not in the file
// (`unsaved`), and the mark of a file opened cut short.
std::string WindowTitle(const Workspace& work, bool unsaved);

// The open file's name, marked when it was opened cut short; empty when no
// file is open.
std::string FileNameShown(const Workspace& work);

}  // namespace korvat
