/*
 * Finds the executable's folder by asking the system, and the user's folder through
 * UserConfigFolder, which gets a callback that reads environment variables. ProgramFolder gives an
 * empty path when the system call fails.
 */
#include "cli/program_folder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "workspace/config_places.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvat::cli {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A name that fits returns its length without the terminator, so always less than the
        // buffer size; a cut name returns the size itself. A 300-character path is cut at 260 and
        // fits after one doubling, at 520.
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        buffer.resize(buffer.size() * 2);  // the name was cut: try a larger buffer
    }
#else
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
#endif
}

std::filesystem::path UserFolder() {
    return UserConfigFolder([](const char* name) -> std::optional<std::filesystem::path> {
#ifdef _WIN32
        const std::wstring wide(name, name + std::char_traits<char>::length(name));  // ASCII names
        const wchar_t* value = _wgetenv(wide.c_str());
#else
        const char* value = std::getenv(name);
#endif
        if (value == nullptr) return std::nullopt;
        return std::filesystem::path(value);
    });
}

}  // namespace korvat::cli
