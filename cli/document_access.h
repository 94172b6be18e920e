#pragma once
// Steps every command that works on a GXT file shares: reading it (a rejected
// file is a failure), choosing the mode, and the text settings with the font
// map that the mode and --decoding ask for.

#include <filesystem>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"

namespace korvat::cli {

struct LoadedDocument {
    GxtDocument Doc;
    std::optional<int> TruncatedTable;  // the file was cut short in this table
};

// Reads the file; throws Failure with the reader's message when it rejects it.
LoadedDocument LoadDocument(const std::filesystem::path& file);

// Throws Failure when the document was cut short: writing it would lose the
// tables after the cut.
void RequireComplete(const LoadedDocument& loaded, const std::filesystem::path& file);
// The warning for a document that was cut short, or an empty string.
std::string TruncationWarning(const LoadedDocument& loaded, const std::filesystem::path& file);
// Writes that warning to standard error when the document was cut short;
// whether it was.
bool WarnIfTruncated(const LoadedDocument& loaded, const std::filesystem::path& file,
                     Context& context);

// --mode, or by the file: a 16-bit file is always GTA IV, as in the editor.
bool ChooseGtaSa(const Arguments& args, const GxtDocument& doc);

// The font map the settings need: --fontmap, else FONTS.fmp beside the
// program, else the default map. Loaded only when decoding in GTA SA mode.
void LoadFontMapFor(const Arguments& args, const Context& context, bool gtasa, FontMapTable& map);

TextSettings MakeTextSettings(const Arguments& args, bool gtasa, const FontMapTable& map);

}  // namespace korvat::cli
