/*
 * Lists the files directly in a folder that an import should take, or explains why it takes none.
 * Matching entries are first sorted into usable files and dead links; the names are then compared
 * with each other, and only a set without problems is returned, in name order.
 */
#include "interchange/import_folder.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;

bool HasExtension(const fs::path& file, std::initializer_list<std::string_view> extensions) {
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

std::string NameList(const std::vector<fs::path>& paths) {
    std::string list;
    for (const fs::path& path : paths) {
        list += (list.empty() ? "" : ", ") + files::MessagePath(path.filename());
    }
    return list;
}

// Compares bytes, not letters, so the order does not depend on the locale: `B.txt` comes before
// `a.txt`.
bool ByName(const fs::path& a, const fs::path& b) {
    return a.filename().u8string() < b.filename().u8string();
}

// A link whose target does not exist, or a chain of links without end.
bool LeadsNowhere(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_symlink(error)) return false;
    // The status call follows the link. A missing target and an endless chain both give a status
    // for which `exists` is false.
    return !fs::exists(fs::status(entry.path(), error));
}

// The name as the table lookup compares it: its Windows-1251 upper case
// (names the code page cannot hold name no table and are left alone).
std::string CaseFolded(const fs::path& file) {
    const Cp1251FromUtf8 name = Utf8ToCp1251Exact(files::PathText(file.filename()));
    return name.Failure ? files::PathText(file.filename()) : Cp1251UpperCase(name.Bytes);
}

// The groups of two or more files whose names differ only in letter case.
std::vector<fs::path> CaseOnlyTwins(const std::vector<fs::path>& found) {
    std::map<std::string, std::vector<fs::path>> byFolded;
    for (const fs::path& file : found) byFolded[CaseFolded(file)].push_back(file);
    std::vector<fs::path> twins;
    for (const auto& [folded, group] : byFolded)
        if (group.size() > 1) twins.insert(twins.end(), group.begin(), group.end());
    // The map holds the groups by folded name; sorting puts the message in the same order as the
    // other lists.
    std::sort(twins.begin(), twins.end(), ByName);
    return twins;
}

ImportFolderFiles Refused(std::string message) {
    ImportFolderFiles result;
    result.Refusal = std::move(message);
    return result;
}

}  // namespace

ImportFolderFiles ListImportFolder(const fs::path& folder,
                                   std::initializer_list<std::string_view> extensions) {
    const std::string shown = files::MessagePath(folder);
    std::vector<fs::path> found;
    std::vector<fs::path> nowhere;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // An error while opening or advancing ends the loop, and the check after it refuses the
    // folder, so a partly read listing is never imported.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // Tested before the link check, so a dead link with another extension does not block the
        // import.
        if (!HasExtension(it->path(), extensions)) continue;
        // Kept apart from `error`, so that failing to query one entry is not taken for a failure
        // of the listing.
        std::error_code kindError;
        if (LeadsNowhere(*it))
            nowhere.push_back(it->path());
        else if (it->is_regular_file(kindError))
            found.push_back(it->path());
    }
    if (error) return Refused(shown + ": cannot list the folder: " + error.message());

    // Both kinds of problem are gathered before refusing, so the user sees them in one message.
    std::string problems;
    if (const auto twins = CaseOnlyTwins(found); !twins.empty())
        problems += "names that differ only in letter case: " + NameList(twins) + "; ";
    if (!nowhere.empty()) {
        std::sort(nowhere.begin(), nowhere.end(), ByName);
        problems += "links that lead nowhere: " + NameList(nowhere) + "; ";
    }
    if (!problems.empty()) return Refused(shown + ": " + problems + "nothing was imported");
    // Comes after the problems, so a folder holding nothing but dead links is reported for its
    // links, not as empty.
    if (found.empty())
        return Refused(shown + ": the folder holds no " + ExtensionList(extensions) + " file");
    std::sort(found.begin(), found.end(), ByName);
    return ImportFolderFiles{std::move(found), {}};
}

}  // namespace korvat
