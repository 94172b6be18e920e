/*
 * Turns the operands after the first into one flat list of files, in command-line order, replacing
 * each folder by its matching files and stopping at the first folder that is refused.
 */
#include "cli/import_sources.h"

#include "cli/commands.h"
#include "cli/table_files.h"
#include "interchange/import_folder.h"

namespace korvat::cli {

std::vector<std::filesystem::path> ImportFiles(const std::vector<std::string>& operands,
                                               std::initializer_list<std::string_view> extensions) {
    std::vector<std::filesystem::path> files;
    for (std::size_t o = 1; o < operands.size(); ++o) {
        const auto path = PathFromUtf8(operands[o]);
        std::error_code error;
        // With an error code this test does not throw: a path that is missing or cannot be
        // examined counts as no folder and is listed as a file.
        if (std::filesystem::is_directory(path, error)) {
            const ImportFolderFiles inFolder = ListImportFolder(path, extensions);
            if (!inFolder.Refusal.empty()) throw Failure(inFolder.Refusal);
            files.insert(files.end(), inFolder.Files.begin(), inFolder.Files.end());
        } else {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace korvat::cli
