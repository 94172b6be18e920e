/*
 * Turns one command line into the exit status of the process, which becomes kExitFailure when the
 * output could not be written.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/program_folder.h"

int main(int argc, char** argv) {
    using namespace korvat::cli;
    PrepareConsole();
    Context context{DefaultPlaces(ProgramFolder(), UserFolder()), std::cout, std::cerr,
                    StandardErrorIsTerminal()};
    const int status = RunCommandLine(CommandLineUtf8(argc, argv), context);
    // Buffered text may fail to be written only here, so the stream is tested after the flush.
    std::cout.flush();
    return std::cout ? status : kExitFailure;
}
