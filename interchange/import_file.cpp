#include "interchange/import_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"
#include "transcoding/utf8.h"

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

std::optional<Utf8ImportFault> ConvertUtf8Import(std::string& bytes) {
    if (!ReadsAsUtf8(bytes)) return std::nullopt;
    std::string_view text = bytes;
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    Cp1251FromUtf8 converted = Utf8ToCp1251Exact(text);
    if (converted.Failure) {
        const auto before = text.substr(0, converted.Failure->Offset);
        const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        return Utf8ImportFault{line, converted.Failure->Code};
    }
    bytes = std::move(converted.Bytes);
    return std::nullopt;
}

std::string Utf8ImportFaultMessage(const std::filesystem::path& file,
                                   const Utf8ImportFault& fault) {
    const std::string where =
        "Line " + std::to_string(fault.Line) + " of " + files::MessagePath(file);
    if (fault.Code == kNotUtf8) return where + " is not valid UTF-8; nothing was imported.";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.Code));
    std::string character;
    AppendUtf8(character, fault.Code);
    return where + " holds \"" + character + "\" (" + code +
           "), which Windows-1251 cannot hold; nothing was imported.";
}

}  // namespace korvat
