#pragma once
// What the program needs from the console: its arguments as UTF-8, UTF-8
// output, and whether standard error is a terminal (for progress).

#include <ostream>
#include <string>
#include <vector>

namespace korvat::cli {

// The arguments after the program name, as UTF-8. On Windows they are taken
// from the wide command line, so that Cyrillic paths survive any code page.
std::vector<std::string> CommandLineUtf8(int argc, char** argv);

// On Windows, standard output and error that are a console window are
// written through the wide-character console API, so Cyrillic shows in any
// code page; redirected to a file or a pipe they are UTF-8. Nothing elsewhere.
void PrepareConsole();

// Whether the program runs in a console window made for it alone (Windows:
// started by a double-click in Explorer), which closes when it ends.
bool StartedInOwnConsole();
// Asks for Enter and waits for it (or the end of input).
void WaitForEnter(std::ostream& out);

bool StandardErrorIsTerminal();

}  // namespace korvat::cli
