#pragma once
// Reading an import file whole, before anything in the document changes.

#include <filesystem>
#include <string>

#include "interchange/text_exchange.h"

namespace korvat {

struct ImportFileBytes {
    ImportStatus Status = ImportStatus::Applied;  // Applied: Bytes hold the file
    std::string Bytes;
};

// CannotOpen when the file is missing or cannot be opened, CannotRead when
// its data cannot be read. Never throws for I/O failures.
ImportFileBytes ReadImportFile(const std::filesystem::path& file);

}  // namespace korvat
