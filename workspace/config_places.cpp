/*
 * Chooses, file name by file name, between the folder beside the program and the user's own. The
 * choice rests on user_dir_, set once by the constructor: while it is empty, ReadFolder and
 * WriteFolder both answer with the program's folder. A read looks at the disk on each call and
 * changes nothing, so a file that WriteFolder copied over, or that its caller wrote, is found in
 * the user's folder from then on.
 */
#include "workspace/config_places.h"

#include <string>
#include <system_error>

#include "base/errors.h"
#include "filesystem/file_io.h"

namespace korvat {

namespace {
constexpr const char* kProgramFolderName = "Korvat_Editor";
}

ConfigPlaces::ConfigPlaces(std::filesystem::path programDir, std::filesystem::path userDir,
                           bool programDirWritable)
    : program_dir_(std::move(programDir)) {
    // With a writable program folder the given userDir is dropped, so UsesUserDir() is false even
    // though the user has one.
    if (!programDirWritable) user_dir_ = std::move(userDir);
}

ConfigPlaces ConfigPlaces::Find(const std::filesystem::path& programDir,
                                const std::filesystem::path& userDir) {
    // Without a folder of the user's, there is nothing to choose.
    const bool writable = userDir.empty() || FolderIsWritable(programDir);
    return ConfigPlaces(programDir, userDir, writable);
}

std::filesystem::path ConfigPlaces::ReadFolder(std::string_view name) const {
    if (UsesUserDir() && files::FileExists(user_dir_ / name)) return user_dir_;
    return program_dir_;
}

std::filesystem::path ConfigPlaces::WriteFolder(std::string_view name, bool keepContent) const {
    if (!UsesUserDir()) return program_dir_;
    std::error_code error;
    std::filesystem::create_directories(user_dir_, error);
    if (error) {
        throw GxtError("Cannot create folder " + files::PathText(user_dir_) + ": " +
                       error.message());
    }
    const auto mine = user_dir_ / name;
    const auto beside = program_dir_ / name;
    // A file the user's folder already holds is left as it is; the program's copy is brought over
    // just when there is none, and later writes build on the user's.
    if (keepContent && !files::FileExists(mine) && files::FileExists(beside)) {
        files::SafeWriteFile(mine, files::ReadWholeFile(beside));
    }
    return user_dir_;
}

bool FolderIsWritable(const std::filesystem::path& folder) {
    return files::CanCreateFileIn(folder);
}

std::filesystem::path UserConfigFolder(const EnvironmentLookup& variable) {
#ifdef _WIN32
    const auto appData = variable("APPDATA");
    if (appData && appData->is_absolute()) return *appData / kProgramFolderName;
    return {};
#else
    const auto xdg = variable("XDG_CONFIG_HOME");
    // A relative value counts as unset: XDG_CONFIG_HOME=cfg with HOME=/home/u gives
    // /home/u/.config/Korvat_Editor.
    if (xdg && xdg->is_absolute()) return *xdg / kProgramFolderName;
    const auto home = variable("HOME");
    if (home && home->is_absolute()) return *home / ".config" / kProgramFolderName;
    return {};
#endif
}

std::filesystem::path UserDataFolder(const EnvironmentLookup& variable) {
#ifdef _WIN32
    const auto localAppData = variable("LOCALAPPDATA");
    if (localAppData && localAppData->is_absolute()) return *localAppData / kProgramFolderName;
    return {};
#else
    const auto xdg = variable("XDG_DATA_HOME");
    if (xdg && xdg->is_absolute()) return *xdg / kProgramFolderName;
    const auto home = variable("HOME");
    if (home && home->is_absolute()) return *home / ".local" / "share" / kProgramFolderName;
    return {};
#endif
}

}  // namespace korvat
