#pragma once
// Where the program's own files live: the settings file, FONTS.fmp and the
// dictionaries GTASA.nke / GTAIV.nke. Beside the program while its folder can
// be written; otherwise (an installed program, Program Files on Windows) they
// are written to the user's own folder, which is then read first, and a file
// that the user's folder lacks is still read beside the program.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace korvat {

class ConfigPlaces {
  public:
    // `userDir` empty: the user has no folder of their own; everything stays
    // beside the program, writable or not.
    ConfigPlaces(std::filesystem::path programDir, std::filesystem::path userDir,
                 bool programDirWritable);
    // The same, finding out whether `programDir` can be written.
    static ConfigPlaces Find(const std::filesystem::path& programDir,
                             const std::filesystem::path& userDir);

    bool UsesUserDir() const { return !user_dir_.empty(); }

    // The folder to read file `name` from: the user's when it holds the file,
    // else the program's.
    std::filesystem::path ReadFolder(std::string_view name) const;

    // The folder to write file `name` into, made ready. With the user's
    // folder, that folder is created; with `keepContent`, a copy of the file
    // beside the program is put there first when the user's folder has none,
    // so that what is added to it (a learnt name, some keys of the settings
    // file) adds to what the program's copy holds. Throws GxtError.
    std::filesystem::path WriteFolder(std::string_view name, bool keepContent) const;

  private:
    std::filesystem::path program_dir_;
    std::filesystem::path user_dir_;  // empty: not in use
};

// Whether a file can be created in `folder` (files::CanCreateFileIn).
bool FolderIsWritable(const std::filesystem::path& folder);

// The user's own folder for the program: $XDG_CONFIG_HOME/Korvat_Editor (an
// absolute one) or ~/.config/Korvat_Editor; %APPDATA%\Korvat_Editor on
// Windows. Empty when the environment names none. `variable` gives an
// environment variable's value, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::filesystem::path>(const char* name)>;
std::filesystem::path UserConfigFolder(const EnvironmentLookup& variable);

// The user's data folder for the program, where what the editor keeps of the
// user's work lives (earlier versions of files, word lists):
// $XDG_DATA_HOME/Korvat_Editor (an absolute one) or
// ~/.local/share/Korvat_Editor; %LOCALAPPDATA%\Korvat_Editor on Windows.
// Empty when the environment names none.
std::filesystem::path UserDataFolder(const EnvironmentLookup& variable);

}  // namespace korvat
