#include "interchange/import_file.h"

#include "filesystem/errors.h"
#include "filesystem/file_io.h"

namespace korvat {

ImportFileBytes ReadImportFile(const std::filesystem::path& file) {
    ImportFileBytes result;
    if (!files::FileExists(file)) {
        result.Status = ImportStatus::CannotOpen;
        return result;
    }
    try {
        result.Bytes = files::ReadWholeFile(file);
    } catch (const GxtError&) {
        result.Status = ImportStatus::CannotRead;
    }
    return result;
}

}  // namespace korvat
