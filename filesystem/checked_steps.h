#pragma once
// The file layer's checked steps: each counted by the test seam, each failure
// thrown as GxtError naming the action and the user's file. Internal to
// filesystem/.

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "filesystem/fault_points.h"
#include "filesystem/file_io.h"

namespace korvat::files::detail {

using testing::Operation;

std::error_code ErrnoCode(int value);

[[noreturn]] void Throw(const char* action, const Path& shown, const std::error_code& error);

// The error a step reports when the seam fails it: what the system would say.
std::error_code InjectedError(Operation operation);

// Runs one counted step. `step` returns the system's error, empty on success.
template <class Step>
void Checked(Operation operation, const char* action, const Path& shown, Step step) {
    if (ShouldFail(operation)) Throw(action, shown, InjectedError(operation));
    const std::error_code error = step();
    if (error) Throw(action, shown, error);
}

// A counted step that returns its error instead of throwing, for the steps
// of a save that are undone on failure.
template <class Step>
std::error_code CountedStep(Operation operation, Step step) {
    if (ShouldFail(operation)) return InjectedError(operation);
    return step();
}

// An open C stream; closed without a check if the checked Close never ran.
// Messages name `shown`, the user's file, which is not always the file open
// (a save writes a temporary file beside the user's).
class Stream {
  public:
    explicit Stream(Path shown) : shown_(std::move(shown)) {}
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream();

    // An existing regular file, for update (see platform::OpenRegularFile).
    void OpenForUpdate(const Path& path);
    // A new file beside `replaced` (see platform::CreateNewFile).
    void CreateNew(const Path& path, const std::optional<Path>& replaced);

    void Seek(std::uint64_t offset);
    void WriteAll(std::string_view bytes);
    // Hands the data to the system; Durable also waits until the disk has it.
    void Flush(Durability durability);
    // A failed close still releases the stream, as fclose does.
    void Close();

  private:
    std::FILE* file_ = nullptr;
    Path shown_;
};

// An existing regular file open for reading it whole, as a plain
// descriptor: no stream buffer between the system and the bytes, so that a
// file of the size the system reports costs one open, one status, one read
// and one close. Closed without a check if the checked Close never ran.
class WholeFileReader {
  public:
    explicit WholeFileReader(Path shown) : shown_(std::move(shown)) {}
    WholeFileReader(const WholeFileReader&) = delete;
    WholeFileReader& operator=(const WholeFileReader&) = delete;
    ~WholeFileReader();

    // See platform::OpenRegularDescriptor.
    void Open(const Path& path);
    // Everything up to the end of the file: the size the system reported at
    // open, or for a file reported empty (procfs) whatever it holds, within
    // a margin. A file found larger or smaller than reported, or one
    // reported empty that holds more than the margin, is reported as
    // changed while it was read.
    std::string ReadToEnd();
    void Close();

  private:
    int descriptor_ = -1;
    std::uint64_t reportedSize_ = 0;
    Path shown_;
};

}  // namespace korvat::files::detail
