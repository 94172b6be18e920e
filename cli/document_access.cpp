/*
 * Loads GXT documents for the commands and settles how their texts are to be read. A command loads
 * a file first, then either warns about a cut-short document or refuses it, depending on whether
 * it will write it back. The mode is chosen from the loaded document, the font map is loaded for
 * that mode, and both end up in the text settings. Problems that stop a command are thrown as
 * Failure.
 */
#include "cli/document_access.h"

#include "cli/table_files.h"
#include "document/cut_short_warning.h"
#include "filesystem/file_io.h"

namespace korvat::cli {

LoadedDocument LoadDocument(const std::filesystem::path& file) {
    LoadedDocument loaded;
    files::RemoveStaleTemporaries(file);  // left by a save that was killed
    const ReadOutcome outcome = ReadGxt(loaded.Doc, file);
    if (!outcome.Accepted) throw Failure(files::MessagePath(file) + ": " + outcome.RejectMessage);
    loaded.TruncatedTable = outcome.TruncatedTable;
    return loaded;
}

// An empty string means the document is complete; WarnIfTruncated relies on that.
std::string TruncationWarning(const LoadedDocument& loaded, const std::filesystem::path& file) {
    if (!loaded.TruncatedTable) return "";
    const int index = *loaded.TruncatedTable;
    std::string name;
    // The index may lie outside the tables that were read, in which case the warning goes out with
    // an empty name.
    if (index >= 0 && index < static_cast<int>(loaded.Doc.Tables.size()))
        name = PrintableName(TableName(loaded.Doc.Tables[index]));
    return CutShortWarning(files::MessagePath(file), index, name);
}

bool WarnIfTruncated(const LoadedDocument& loaded, const std::filesystem::path& file,
                     Context& context) {
    const std::string warning = TruncationWarning(loaded, file);
    if (!warning.empty()) context.Err << "korvat-gxt: warning: " << warning << '\n';
    return !warning.empty();
}

void RequireComplete(const LoadedDocument& loaded, const std::filesystem::path& file) {
    if (loaded.TruncatedTable) throw Failure(TruncationWarning(loaded, file) + "; not writing it");
}

bool ChooseGtaSa(const Arguments& args, const GxtDocument& doc) {
    const bool sixteenBit = IsSixteenBit(doc);
    // Without --mode the file decides: 8-bit gives true, 16-bit false. An 8-bit file may be forced
    // to false, but not a 16-bit one to true.
    if (!args.GTASA) return !sixteenBit;
    if (*args.GTASA && sixteenBit)
        throw Failure("--mode sa: a 16-bit file is always handled in GTA IV mode");
    return *args.GTASA;
}

namespace {

// LoadFontMap reads "FONTS.fmp" from a folder: --fontmap names that folder or
// the file itself.
std::filesystem::path FontMapFolder(const std::filesystem::path& given) {
    std::error_code error;
    // The error_code overload does not throw, so a missing path simply falls through to the file
    // name test.
    if (std::filesystem::is_directory(given, error)) return given;
    if (given.filename() != "FONTS.fmp")
        throw Failure("--fontmap: " + files::MessagePath(given) +
                      " is neither a file named FONTS.fmp nor a folder holding one");
    // A bare "FONTS.fmp" has no parent and becomes "."; "maps/FONTS.fmp" gives "maps".
    return given.parent_path().empty() ? std::filesystem::path(".") : given.parent_path();
}

}  // namespace

void LoadFontMapFor(const Arguments& args, const Context& context, bool gtasa, FontMapTable& map) {
    // The map is left as the caller made it when decoding is off or the mode is not SA.
    if (!args.Decoding || !gtasa) return;
    if (!args.FontMapPath) {
        LoadFontMapOrDefault(context.Places.ReadFolder("FONTS.fmp"), map);
        return;
    }
    const auto folder = FontMapFolder(PathFromUtf8(*args.FontMapPath));
    const auto file = folder / "FONTS.fmp";
    if (!files::FileExists(file))
        throw Failure("--fontmap: " + files::MessagePath(file) + " not found");
    if (!LoadFontMap(folder, map))
        throw Failure("--fontmap: " + files::MessagePath(file) +
                      " is not a font map (no \"FONT\")");
}

TextSettings MakeTextSettings(const Arguments& args, bool gtasa, const FontMapTable& map) {
    TextSettings settings;
    settings.Usedecoding = args.Decoding;
    settings.GTASA = gtasa;
    // The settings keep a pointer, so the caller's map must outlive them.
    settings.Map = &map;
    return settings;
}

}  // namespace korvat::cli
