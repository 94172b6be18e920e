#pragma once
// Reading an import file whole, before anything in the document changes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "interchange/text_exchange.h"

namespace korvat {

struct ImportFileBytes {
    ImportStatus Status = ImportStatus::Applied;  // Applied: Bytes hold the file
    std::string Bytes;
    std::string Reason;  // otherwise: the system's description of the failure
};

// CannotOpen when the file is missing or cannot be opened (a folder, a FIFO,
// no permission: refused without waiting), CannotRead when its data cannot
// be read. Never throws for I/O failures.
ImportFileBytes ReadImportFile(const std::filesystem::path& file);

// "File PATH not found." and the system's reason, for a file that could not
// be opened.
std::string CannotOpenMessage(const std::filesystem::path& file, std::string_view reason);

// Where an import file in UTF-8 holds what Windows-1251 cannot.
struct Utf8ImportFault {
    int Line;       // counted from 1
    char32_t Code;  // the character, or kNotUtf8 (transcoding/utf8.h) for bytes that are not UTF-8
};

// Import files are Windows-1251; one in UTF-8 (see ReadsAsUtf8) is converted
// in place, without its byte-order mark, before its lines are read. A
// character the code page cannot hold leaves `bytes` as they were and is
// returned.
std::optional<Utf8ImportFault> ConvertUtf8Import(std::string& bytes);

// The message for such a file: the line and the character (UTF-8).
std::string Utf8ImportFaultMessage(const std::filesystem::path& file, const Utf8ImportFault& fault);

}  // namespace korvat
