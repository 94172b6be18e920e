/*
 * Prepares the console, gathers the arguments and folders, runs the command line and returns its
 * status to the system.
 */
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/program_folder.h"

namespace {

// Shown when the program was started by a double-click.
constexpr const char* kCommandLineProgram =
    "\nkorvat-gxt is a command-line program: open a command prompt (cmd or PowerShell)\n"
    "in this folder and type, for example,  korvat-gxt info american.gxt\n"
    "(korvat-gxt --help lists every command.) The editor is Korvat_Editor.exe.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace korvat::cli;
    PrepareConsole();
    const std::vector<std::string> args = CommandLineUtf8(argc, argv);
    const bool ownConsole = StartedInOwnConsole();
    Context context{DefaultPlaces(ProgramFolder(), UserFolder()), std::cout, std::cerr,
                    StandardErrorIsTerminal()};
    // Stays in force when only the usage text is shown, so a double-click without arguments ends
    // with the usage status.
    int status = kExitUsage;
    if (ownConsole && args.empty())
        std::cout << UsageText() << kCommandLineProgram;
    else
        status = RunCommandLine(args, context);
    std::cout.flush();
    if (ownConsole) WaitForEnter(std::cout);
    // The flush above brings a failed write to light, so a command that succeeded still reports
    // failure when its output was lost.
    return std::cout ? status : kExitFailure;
}
