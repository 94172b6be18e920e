// Removing a file of the program's own, as one checked step.

#include <filesystem>
#include <system_error>

#include "filesystem/checked_steps.h"
#include "filesystem/platform_files.h"

namespace korvat::files {

void RemoveFile(const Path& path) {
    detail::Checked(testing::Operation::Remove, "remove", path, [&] {
        const std::error_code error = platform::RemoveFile(path);
        if (!error) return error;
        std::error_code ignored;
        const auto found = std::filesystem::symlink_status(path, ignored).type();
        return found == std::filesystem::file_type::not_found ? std::error_code() : error;
    });
}

}  // namespace korvat::files
