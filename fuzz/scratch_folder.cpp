/*
 * Gives the process one randomly named folder under the system's temporary directory, made on
 * first use and removed with its contents at normal exit.
 */
#include "fuzz/scratch_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace korvat::fuzz {

namespace {

class Folder {
  public:
    Folder() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        // create_directory returns false for a folder that already exists, so another number is
        // drawn; other failures throw.
        do {
            path_ = base / ("korvat-fuzz-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const Folder folder;
    return folder.path();
}

}  // namespace korvat::fuzz
