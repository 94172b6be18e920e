/*
 * Gives a test a folder of its own and reads and writes whole files in binary mode, so line ends
 * and zero bytes stay as they are. The constructor creates the folder, Put writes below it through
 * WriteFile, and the destructor takes it all away. Failures throw, except in the destructor, which
 * drops them.
 */
#include "temp_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace korvat::testing {
namespace fs = std::filesystem;

fs::path FromUtf8(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TempFolder::TempFolder() {
    // Test programs run side by side; a name already taken is skipped.
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    do {
        // create_directory returns false for a folder that already exists, which draws another
        // number; other failures throw and so end the loop.
        path_ = base / ("korvat-test-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
}

TempFolder::~TempFolder() {
    // A test may have taken the folder's own permissions away.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

fs::path TempFolder::Put(const FileName& name, std::string_view bytes) const {
    fs::path file = path_ / name.Path();
    // No folders are created here, so a name with a subfolder needs that subfolder to exist.
    WriteFile(file, bytes);
    return file;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the test file " + ToUtf8(path));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the test file " + ToUtf8(path));
}

}  // namespace korvat::testing
