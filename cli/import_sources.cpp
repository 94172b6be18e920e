#include "cli/import_sources.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/table_files.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat::cli {
namespace {

bool HasExtension(const std::filesystem::path& file,
                  std::initializer_list<std::string_view> extensions) {
    const std::string extension = files::PathText(file.extension());
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view wanted) {
        return Cp1251EqualIgnoringCase(extension, wanted);
    });
}

std::string ExtensionList(std::initializer_list<std::string_view> extensions) {
    std::string list;
    for (std::string_view extension : extensions) {
        list += (list.empty() ? "" : " or ") + std::string(extension);
    }
    return list;
}

// The folder's files with one of the extensions, by name (as UTF-8 bytes, so
// the order is the same on every system).
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           std::initializer_list<std::string_view> extensions) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        if (it->is_regular_file(kindError) && HasExtension(it->path(), extensions))
            found.push_back(it->path());
    }
    if (error)
        throw Failure(files::MessagePath(folder) + ": cannot list the folder: " + error.message());
    if (found.empty())
        throw Failure(files::MessagePath(folder) + ": the folder holds no " +
                      ExtensionList(extensions) + " file");
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.filename().u8string() < b.filename().u8string();
    });
    return found;
}

}  // namespace

std::vector<std::filesystem::path> ImportFiles(const std::vector<std::string>& operands,
                                               std::initializer_list<std::string_view> extensions) {
    std::vector<std::filesystem::path> files;
    for (std::size_t o = 1; o < operands.size(); ++o) {
        const auto path = PathFromUtf8(operands[o]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            const auto inFolder = FilesIn(path, extensions);
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace korvat::cli
