// The workspace's earlier versions: kept before a file is written over, and
// found for File > Earlier Versions.

#include <system_error>

#include "filesystem/file_io.h"
#include "workspace/attempt.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {

void Workspace::KeepEarlierVersion(const std::filesystem::path& target, Notices& shown) {
    if (!versions_.Active() || versions_.IsVersion(target)) return;
    std::error_code error;
    const bool openFile = target == current_file_ ||
                          (HasFile() && std::filesystem::equivalent(target, current_file_, error));
    // The open file's state before this session is kept once; another file
    // that Save As replaces, every time.
    if (openFile && version_kept_) return;
    Notices failed;
    const bool kept = Attempt(failed, [&] {
        if (!files::FileExists(target)) return;  // nothing to keep
        versions_.Keep(target, files::ReadWholeFile(target), std::chrono::system_clock::now());
    });
    if (kept && openFile) version_kept_ = true;
    for (const Notice& failure : failed)
        shown.push_back({Notice::Kind::Warning, "The earlier version of " + PathText(target) +
                                                    " could not be kept (" + failure.Text +
                                                    "); the save goes on without it."});
    if (!kept) return;
    Notices notPruned;
    Attempt(notPruned, [&] { versions_.Prune(target); });
    for (const Notice& failure : notPruned)
        shown.push_back({Notice::Kind::Warning, "The oldest earlier versions of " +
                                                    PathText(target) + " could not be removed (" +
                                                    failure.Text + ")."});
}

std::vector<EarlierVersion> Workspace::EarlierVersionsOf(const std::filesystem::path& file) const {
    const auto original = versions_.VersionOf(file);
    return versions_.Of(original ? *original : file);
}

}  // namespace korvat
