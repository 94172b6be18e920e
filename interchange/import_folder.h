#pragma once
// The files a folder stands for in an import: every file directly in it
// whose extension is one of the import's, in name order. A folder whose
// files would not all come in as they stand is refused whole: two names that
// differ only in letter case (both name one table, so one would silently
// replace the other) or a link that leads nowhere (a file the user meant
// that is not there).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

struct ImportFolderFiles {
    std::vector<std::filesystem::path> Files;  // by name, as UTF-8 bytes
    std::string Refusal;  // UTF-8; set: nothing is to be imported, Files is empty
};

// `extensions` (".txt", ".ntxt") are compared ignoring letter case.
ImportFolderFiles ListImportFolder(const std::filesystem::path& folder,
                                   std::initializer_list<std::string_view> extensions);

}  // namespace korvat
