#pragma once
// The commands of korvat-gxt. Each takes the parsed arguments and returns the
// exit status; a failure is thrown as Failure or as the core's GxtError and
// turned into a message and status 1 by RunCommandLine.

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "workspace/config_places.h"

namespace korvat::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A failure of the companion itself (the core throws GxtError). The message is
// UTF-8 and complete.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

struct Context {
    // Where FONTS.fmp and the dictionaries are read by default: beside the
    // program, or first in the user's folder when the program's cannot be
    // written, as the editor does.
    ConfigPlaces Places;
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal = false;  // progress is shown only then
};

int RunInfo(const Arguments& args, Context& context);
int RunResave(const Arguments& args, Context& context);
int RunExport(const Arguments& args, Context& context);
int RunImport(const Arguments& args, Context& context);
int RunPoExport(const Arguments& args, Context& context);
int RunPoImport(const Arguments& args, Context& context);
int RunHash(const Arguments& args, Context& context);
int RunCheck(const Arguments& args, Context& context);

// Parses, runs and reports: the whole program but for the console set-up.
int RunCommandLine(const std::vector<std::string>& args, Context& context);

}  // namespace korvat::cli
