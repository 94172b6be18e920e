// import FILE TEXTFILE|DIR...: "Import (txt)" / "Import with name" for each
// file, then one save. Any failure leaves every file as it was.
#include <optional>
#include <utility>

#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/import_sources.h"
#include "cli/progress.h"
#include "cli/table_files.h"
#include "filesystem/file_io.h"
#include "interchange/import_files.h"
#include "interchange/text_exchange.h"

namespace korvat::cli {

namespace {

// A message that does not name the file gets its path in front.
std::string ImportFailure(const std::filesystem::path& file, const ImportOutcome& outcome) {
    const bool namesTheFile =
        outcome.Status == ImportStatus::CannotOpen || outcome.Status == ImportStatus::NotInCodePage;
    return namesTheFile ? outcome.Message : files::MessagePath(file) + ": " + outcome.Message;
}

}  // namespace

int RunImport(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    const auto textFiles = ImportFiles(args.Operands, {".txt", ".ntxt"});
    LoadedDocument loaded = LoadDocument(file);
    RequireComplete(loaded, file);
    GxtDocument& doc = loaded.Doc;

    const bool gtasa = ChooseGtaSa(args, doc);
    FontMapTable map;
    LoadFontMapFor(args, context, gtasa, map);
    const TextSettings settings = MakeTextSettings(args, gtasa, map);

    // The files up to the first whose name gives no format are imported;
    // then that one is refused, as one file after the other would be.
    std::vector<ImportRequest> requests;
    std::optional<std::filesystem::path> noFormat;
    for (const auto& textFile : textFiles) {
        const auto format = FormatOfFile(textFile);
        if (!format) {
            noFormat = textFile;
            break;
        }
        requests.push_back({textFile, *format});
    }
    std::vector<std::pair<std::string, int>> applied;  // table name, lines replaced
    std::vector<std::string> unstored;                 // reported once the file is written
    {
        Progress progress(context.Err, context.ErrIsTerminal, "import", textFiles.size());
        const std::vector<ImportOutcome> outcomes = ImportTextFiles(doc, requests, settings);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const ImportOutcome& outcome = outcomes[i];
            if (outcome.Status != ImportStatus::Applied)
                throw Failure(ImportFailure(requests[i].File, outcome));
            if (outcome.Unstored.Count > 0)
                unstored.push_back(UnstoredMessage(requests[i].File, outcome.Unstored));
            applied.emplace_back(PrintableName(TableName(doc.Tables[outcome.TableIndex])),
                                 outcome.Replaced);
            progress.Advance();
        }
    }
    if (noFormat) throw Failure(files::MessagePath(*noFormat) + ": not a .txt or .ntxt file");

    WriteGxt(doc, args.Out ? PathFromUtf8(*args.Out) : file, args.Bak);
    for (const std::string& report : unstored)
        context.Err << "korvat-gxt: warning: " << report << '\n';
    for (const auto& [name, count] : applied) context.Out << name << '\t' << count << '\n';
    return kExitOk;
}

}  // namespace korvat::cli
