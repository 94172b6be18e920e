#include "scratch_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace korvat::testing {
namespace fs = std::filesystem;

namespace {
std::string ProcessTag() {
#ifdef _WIN32
    return std::to_string(GetCurrentProcessId());
#else
    return std::to_string(getpid());
#endif
}
}  // namespace

CyrillicFolder::CyrillicFolder() {
    static std::atomic<int> counter{0};
    const std::string tag = ProcessTag() + "-" + std::to_string(counter++);
    path_ = fs::temp_directory_path() / (u8"Корват-" + std::u8string(tag.begin(), tag.end())) /
            u8"Папка с текстами";
    fs::remove_all(path_.parent_path());
    fs::create_directories(path_);
}

CyrillicFolder::~CyrillicFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_.parent_path(), ignored);
}

std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write test file");
}

bool PermissionsAreIgnored() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

}  // namespace korvat::testing
