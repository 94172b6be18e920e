// The safe save: new bytes in a temporary file beside the target, the old
// file kept as the backup by a second name, then one rename over the target,
// each rename made durable by a sync of its folder. A write that does not
// wait for the disk exchanges the names of the new and the old file instead
// of the rename over, then removes the old one.
//
// At every moment, whatever ends the process, the target's name holds the old
// or the new bytes and the backup's name the older or the old ones: no step
// leaves either name without a file.

#include <system_error>

#include "base/errors.h"
#include "filesystem/checked_steps.h"
#include "filesystem/platform_files.h"
#include "filesystem/temporary_files.h"

namespace korvat::files {
namespace {

namespace fs = std::filesystem;
using detail::CountedStep;
using detail::Operation;

void RemoveQuietly(const Path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

fs::file_status EntryStatus(const Path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored);
}

Path FolderOf(const Path& path) { return path.parent_path(); }

std::error_code SyncFolderOf(const Path& path) {
    return CountedStep(Operation::SyncFolder, [&] { return platform::SyncFolder(FolderOf(path)); });
}

// Writes what `content` makes to the new file `path`, which takes the
// permissions of `replaced`; messages name `shown`.
void CreateWithContent(const Path& path, const std::optional<Path>& replaced,
                       const ContentSource& content, Durability durability, const Path& shown) {
    detail::Stream stream(shown);
    stream.CreateNew(path, replaced);
    content([&](std::string_view piece) { stream.WriteAll(piece); });
    stream.Flush(durability);
    stream.Close();
}

ContentSource Whole(std::string_view bytes) {
    return [bytes](const PieceWriter& write) { write(bytes); };
}

// A second name for an existing file: a hard link, or a copy where the file
// system has none. False when neither could be made (nothing is left behind).
bool SecondName(const Path& existing, const Path& name, Durability durability) {
    const std::error_code error =
        CountedStep(Operation::Link, [&] { return platform::HardLink(existing, name); });
    if (!error) return true;
    if (!platform::NoHardLinks(error)) return false;
    try {
        const std::string bytes = ReadWholeFile(existing);
        CreateWithContent(name, existing, Whole(bytes), durability, existing);
        return true;
    } catch (const GxtError&) {
        RemoveQuietly(name);
        return false;
    }
}

// The backup step: the old target becomes the backup through a second name
// under a temporary name renamed over the backup, and the older backup keeps
// a second name of its own until the save is done, so that a failure can
// put it back.
class Backup {
  public:
    Backup(Path target, Path backup, Durability durability)
        : target_(std::move(target)), backup_(std::move(backup)), durability_(durability) {}
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // Throws kBackupFailedMessage, with everything as it was.
    void Make() {
        std::error_code error;
        if (fs::equivalent(target_, backup_, error))
            return;  // a save killed at its last step left them so
        if (fs::exists(EntryStatus(backup_))) {
            olderAside_ = detail::TemporaryNameBeside(backup_);
            if (!SecondName(backup_, *olderAside_, durability_)) Fail();
        }
        const Path incoming = detail::TemporaryNameBeside(backup_);
        if (!SecondName(target_, incoming, durability_)) Fail();
        if (CountedStep(Operation::Rename,
                        [&] { return platform::RenameReplacing(incoming, backup_); })) {
            RemoveQuietly(incoming);
            Fail();
        }
        made_ = true;
        if (durability_ == Durability::Durable && SyncFolderOf(backup_)) {
            Undo();
            Fail();
        }
    }

    // The backup's name holds the older bytes again (or nothing, as before).
    void Undo() noexcept {
        if (made_) {
            if (olderAside_) {
                if (!platform::RenameReplacing(*olderAside_, backup_)) olderAside_.reset();
            } else {
                RemoveQuietly(backup_);
            }
            made_ = false;
            if (durability_ == Durability::Durable) (void)platform::SyncFolder(FolderOf(backup_));
        }
        Finish();
    }

    // The save is complete: the older backup's second name is dropped (one
    // that cannot be removed only costs disk space).
    void Finish() noexcept {
        if (olderAside_) RemoveQuietly(*olderAside_);
        olderAside_.reset();
    }

  private:
    [[noreturn]] void Fail() {
        Finish();
        throw GxtError(kBackupFailedMessage);
    }

    Path target_;
    Path backup_;
    Durability durability_;
    std::optional<Path> olderAside_;
    bool made_ = false;
};

// True when both paths name one entry of one folder (not two hard links).
bool SameName(const Path& a, const Path& b) {
    std::error_code error;
    const Path left = fs::weakly_canonical(a, error);
    const Path right = fs::weakly_canonical(b, error);
    return !error && left == right;
}

// Refuses, before anything is written, what the save must not replace.
void CheckTarget(const Path& real, const fs::file_status& status, const WriteOptions& options,
                 bool replacesLink) {
    if (fs::is_directory(status)) detail::Throw("replace", real, detail::ErrnoCode(EISDIR));
    if (fs::exists(status) && !replacesLink && !fs::is_regular_file(status)) {
        detail::Throw("replace", real, platform::NotRegularFile());
    }
    if (options.backup) {
        const Path& backup = options.backup->backupPath;
        const fs::file_status backupStatus = EntryStatus(backup);
        std::error_code error;
        if (!fs::is_regular_file(status) || replacesLink ||
            (fs::exists(backupStatus) && !fs::is_regular_file(backupStatus)) ||
            (fs::exists(backupStatus) && SameName(real, backup))) {
            throw GxtError(kBackupFailedMessage);
        }
    }
    if (!replacesLink && fs::is_regular_file(status)) {
        if (const std::error_code error = platform::RefuseReadOnly(real))
            detail::Throw("replace", real, error);
    }
}

// Puts the temporary file `temp` at the name `real`, where a file or a link
// stands, by exchanging the two names and removing the old file, now under
// the temporary name (see SafeWriteFile). Where the names cannot be
// exchanged, the temporary file is renamed over the old one.
void ExchangeIntoPlace(const Path& temp, const Path& real) {
    bool exchanged = false;
    if (const std::error_code error = CountedStep(Operation::Rename, [&] {
            const std::error_code exchange = platform::ExchangeNames(temp, real);
            exchanged = !exchange;
            // Also where another program removed the old file meanwhile.
            const bool rename =
                platform::NoExchange(exchange) || exchange == std::errc::no_such_file_or_directory;
            return rename ? platform::RenameReplacing(temp, real) : exchange;
        })) {
        detail::Throw("replace", real, error);
    }
    if (!exchanged) return;
    if (const std::error_code error =
            CountedStep(Operation::Remove, [&] { return platform::RemoveFile(temp); })) {
        // The old file back at its name, and the new one under the temporary
        // name, which the caller removes.
        if (platform::ExchangeNames(temp, real)) RemoveQuietly(temp);
        detail::Throw("replace", real, error);
    }
}

[[noreturn]] void ThrowNotDurable(const Path& real, const std::error_code& error) {
    throw GxtError("Cannot sync the folder of file " + MessagePath(real) + ": " + error.message() +
                   ". The new file is in place but may not survive a power cut.");
}

}  // namespace

WriteResult SafeWriteFile(const Path& target, std::string_view bytes, const WriteOptions& options) {
    return SafeWriteFile(target, Whole(bytes), options);
}

WriteResult SafeWriteFile(const Path& target, const ContentSource& content,
                          const WriteOptions& options) {
    WriteResult result;
    const Path real = options.links == Links::Follow ? ResolveLinks(target) : target;
    const fs::file_status status = EntryStatus(real);
    result.ReplacedLink = options.links == Links::Replace && fs::is_symlink(status);
    CheckTarget(real, status, options, result.ReplacedLink);

    if (options.stale == StaleTemporaries::RemoveFirst) {
        // Beside the name written: for an export at a link, the link's own
        // folder, never the folder it points into.
        RemoveStaleTemporaries(std::span<const Path>(&real, 1));
        if (options.backup) RemoveStaleTemporaries(options.backup->backupPath);
    }

    const bool replacesFile = !result.ReplacedLink && fs::is_regular_file(status);
    const bool exchange = options.durability == Durability::CacheOnly && !options.backup &&
                          (replacesFile || result.ReplacedLink);
    const Path temp = detail::TemporaryNameBeside(real);
    bool renamed = false;
    std::optional<Backup> backup;
    try {
        CreateWithContent(temp, replacesFile ? std::optional<Path>(real) : std::nullopt, content,
                          options.durability, real);
        if (options.backup) {
            backup.emplace(real, options.backup->backupPath, options.durability);
            backup->Make();
        }
        if (exchange) {
            ExchangeIntoPlace(temp, real);
        } else if (const std::error_code error = CountedStep(
                       Operation::Rename, [&] { return platform::RenameReplacing(temp, real); })) {
            detail::Throw("replace", real, error);
        }
        renamed = true;
        if (backup) backup->Finish();
        if (options.durability == Durability::Durable) {
            if (const std::error_code error = SyncFolderOf(real)) ThrowNotDurable(real, error);
        }
    } catch (...) {
        if (!renamed) {
            if (backup) backup->Undo();
            RemoveQuietly(temp);
        }
        throw;
    }
    return result;
}

}  // namespace korvat::files
