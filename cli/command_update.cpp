// update TRANSLATION --original NEW [--previous OLD]: the translation brought
// up to the new original's tables and keys (document/source_update.h), then
// written with its project file. Nothing is written when a file cannot be
// read, is cut short or is of another GXT version.
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"
#include "document/SA_GXT.h"
#include "document/source_update.h"
#include "filesystem/file_io.h"
#include "interchange/project_file.h"

namespace korvat::cli {

namespace {

GxtDocument LoadComplete(const std::filesystem::path& file) {
    // The cut-short mark lives in LoadedDocument and is lost once Doc is moved out, so it has to
    // be checked before the return.
    LoadedDocument loaded = LoadDocument(file);
    RequireComplete(loaded, file);
    return std::move(loaded.Doc);
}

const char* VersionName(const GxtDocument& doc) {
    return IsSixteenBit(doc) ? "16-bit texts (GTA IV)" : "8-bit texts (GTA SA)";
}

void RequireVersionOf(const GxtDocument& translation, const std::filesystem::path& translationFile,
                      const GxtDocument& other, const std::filesystem::path& otherFile) {
    // The translation is the yardstick for both the new and the previous original. GxtVersion
    // decides, while the message describes each file by its text width.
    if (other.GxtVersion == translation.GxtVersion) return;
    throw Failure(files::MessagePath(otherFile) + " holds " + VersionName(other) + " and " +
                  files::MessagePath(translationFile) + " " + VersionName(translation) +
                  ": they must be of one GXT version");
}

std::string KeyText(const EntryAddress& entry) {
    std::string key = HexKeyName(entry.Hash);
    // A key's first occurrence shows as the bare hash; the second gets "#2", which tells repeated
    // keys of one table apart.
    if (entry.Occurrence > 1) key += '#' + std::to_string(entry.Occurrence);
    return key;
}

}  // namespace

int RunUpdate(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    const auto newFile = PathFromUtf8(*args.OriginalPath);
    const GxtDocument translation = LoadComplete(file);
    const GxtDocument fresh = LoadComplete(newFile);
    RequireVersionOf(translation, file, fresh, newFile);
    // Stays empty without --previous, and the update is then told so by a null pointer. When
    // given, the file must pass the same completeness and version checks as the new original.
    std::optional<GxtDocument> previous;
    if (args.PreviousPath) {
        const auto previousFile = PathFromUtf8(*args.PreviousPath);
        previous = LoadComplete(previousFile);
        RequireVersionOf(translation, file, *previous, previousFile);
    }
    const EntryStates states = ReadProjectFile(file);

    // The inputs are passed as const or read-only views of loaded data; the updated document and
    // states come back together in one result, which must be written as a pair.
    SourceUpdate update =
        UpdateTranslation(translation, states, fresh, previous ? &*previous : nullptr);
    const auto out = args.Out ? PathFromUtf8(*args.Out) : file;
    // All loading and checking is over by now, so a rejected file has stopped the command before
    // this first write. The change lines follow the writes, so they are not printed for an update
    // that failed to save.
    WriteGxt(update.Result, out, args.Bak);
    WriteProjectFile(out, update.States);

    for (const UpdateLine& line : update.Lines)
        context.Out << PrintableName(line.Entry.Table) << '\t' << KeyText(line.Entry) << '\t'
                    << UpdateKindName(line.Kind) << '\n';
    context.Err << UpdateSummary(update.Counts) << '\n';
    return kExitOk;
}

}  // namespace korvat::cli
