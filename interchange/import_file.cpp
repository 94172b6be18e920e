#include "interchange/import_file.h"

#include "filesystem/errors.h"
#include "filesystem/file_io.h"

namespace korvat {

namespace {

// The file layer names the step that failed at the start of its message;
// an import reports a file it cannot open differently from one it cannot read.
bool FailedToOpen(const GxtError& error) {
    return std::string_view(error.what()).starts_with("Cannot open ");
}

}  // namespace

ImportFileBytes ReadImportFile(const std::filesystem::path& file) {
    ImportFileBytes result;
    try {
        result.Bytes = files::ReadWholeFile(file);
    } catch (const GxtError& error) {
        result.Status = FailedToOpen(error) ? ImportStatus::CannotOpen : ImportStatus::CannotRead;
    }
    return result;
}

}  // namespace korvat
