#pragma once
// The commands of korvat-gxt. Each takes the parsed arguments and returns the
// exit status; a failure is thrown as Failure or as the core's GxtError and
// turned into a message and status 1 by RunCommandLine.

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Where FONTS.fmp and the dictionaries are read by default: beside the
// program, or first in the user's folder when the program's cannot be
// written, as the editor does. Found when a command first asks, since
// finding out whether the program's folder can be written creates a file
// there and removes it: the commands that read neither kind of file (info,
// resave, ...) leave the program's folder alone.
class DefaultPlaces {
  public:
    // Places found before (implicit, so that a context may be given them).
    DefaultPlaces(ConfigPlaces places) : places_(std::move(places)) {}
    DefaultPlaces(std::filesystem::path programDir, std::filesystem::path userDir)
        : program_dir_(std::move(programDir)), user_dir_(std::move(userDir)) {}

    std::filesystem::path ReadFolder(std::string_view name) const {
        if (!places_) places_ = ConfigPlaces::Find(program_dir_, user_dir_);
        return places_->ReadFolder(name);
    }

  private:
    mutable std::optional<ConfigPlaces> places_;
    std::filesystem::path program_dir_;
    std::filesystem::path user_dir_;
};

struct Context {
    DefaultPlaces Places;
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
int RunStats(const Arguments& args, Context& context);
int RunFillIdentical(const Arguments& args, Context& context);
int RunUpdate(const Arguments& args, Context& context);

// Parses, runs and reports: the whole program but for the console set-up.
int RunCommandLine(const std::vector<std::string>& args, Context& context);

}  // namespace korvat::cli
