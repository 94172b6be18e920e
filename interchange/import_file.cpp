/*
 * Loads an import file and, if it is UTF-8, converts it to Windows-1251. Failures are returned as
 * values, a status with a reason or a line with a character, and the message functions put them
 * into words for the user.
 */
#include "interchange/import_file.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"
#include "transcoding/utf8.h"

namespace korvat {

ImportFileBytes ReadImportFile(const std::filesystem::path& file) {
    ImportFileBytes result;
    try {
        result.Bytes = files::ReadWholeFile(file);
    } catch (const files::StepError& error) {
        // Only a failure in the step named "open" counts as CannotOpen; one in any other step is
        // CannotRead.
        result.Status =
            error.Step() == "open" ? ImportStatus::CannotOpen : ImportStatus::CannotRead;
        result.Reason = error.Reason();
    } catch (const GxtError& error) {
        result.Status = ImportStatus::CannotRead;
        result.Reason = error.what();
    }
    return result;
}

std::string CannotOpenMessage(const std::filesystem::path& file, std::string_view reason) {
    std::string message = "File " + files::MessagePath(file) + " not found.";
    if (reason.empty()) return message;
    message += ' ';
    message += reason;
    if (!message.ends_with('.')) message += '.';
    return message;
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
    // Replaced only once the whole text has converted; `text` views the old bytes and must not be
    // used after this.
    bytes = std::move(converted.Bytes);
    return std::nullopt;
}

std::string Utf8ImportFaultMessage(const std::filesystem::path& file,
                                   const Utf8ImportFault& fault) {
    const std::string where =
        "Line " + std::to_string(fault.Line) + " of " + files::MessagePath(file);
    if (fault.Code == kNotUtf8) return where + " is not valid UTF-8; nothing was imported.";
    char code[16];
    // Pads to four digits, so 0xE9 shows as U+00E9.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.Code));
    std::string character;
    AppendUtf8(character, fault.Code);
    return where + " holds \"" + character + "\" (" + code +
           "), which Windows-1251 cannot hold; nothing was imported.";
}

}  // namespace korvat
