#pragma once
// What the program needs from the console: its arguments as UTF-8, UTF-8
// output, and whether standard error is a terminal (for progress).

#include <string>
#include <vector>

namespace korvat::cli {

// The arguments after the program name, as UTF-8. On Windows they are taken
// from the wide command line, so that Cyrillic paths survive any code page.
std::vector<std::string> CommandLineUtf8(int argc, char** argv);

// Makes the console show UTF-8 output (Windows); nothing elsewhere.
void PrepareConsole();

bool StandardErrorIsTerminal();

}  // namespace korvat::cli
