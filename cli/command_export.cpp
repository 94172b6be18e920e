// export FILE [TABLE...]: one exchange file per table, as "Export (txt)" and,
// with --named, "Export with name" after "Add Key Name" write them.
#include <algorithm>
#include <filesystem>
#include <set>

#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/progress.h"
#include "cli/table_files.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "transcoding/cp1251.h"

namespace korvat::cli {
namespace {

std::vector<std::string> LoadDictionary(const Arguments& args, const Context& context,
                                        bool gtasa) {
    if (!args.DictionaryPath) {
        auto names = LoadKeyNames(context.ProgramFolder, gtasa);
        if (!names)
            throw Failure("--named: cannot read the dictionary " +
                          files::PathText(context.ProgramFolder / DictionaryFile(gtasa)));
        return std::move(*names);
    }
    const auto path = PathFromUtf8(*args.DictionaryPath);
    const auto bytes = files::TryReadWholeFile(path);
    if (!bytes || bytes->empty())
        throw Failure("--named: cannot read the dictionary " + files::PathText(path));
    return ParseDictionary(*bytes);
}

// The tables named on the command line (letter case ignored, as the import
// matches file names), or every table in table order.
std::vector<int> ChooseTables(const GxtDocument& doc, const std::vector<std::string>& operands) {
    std::vector<int> chosen;
    if (operands.size() <= 1) {
        for (int i = 0; i < static_cast<int>(doc.Tables.size()); ++i) chosen.push_back(i);
        return chosen;
    }
    std::string missing;
    for (std::size_t o = 1; o < operands.size(); ++o) {
        const std::string wanted = Cp1251UpperCase(Utf8ToCp1251(operands[o]));
        const auto found = std::find_if(doc.Tables.begin(), doc.Tables.end(), [&](const TTable& t) {
            return Cp1251UpperCase(TableName(t)) == wanted;
        });
        if (found == doc.Tables.end()) {
            missing += (missing.empty() ? "" : ", ") + operands[o];
            continue;
        }
        const int index = static_cast<int>(found - doc.Tables.begin());
        if (std::find(chosen.begin(), chosen.end(), index) == chosen.end()) chosen.push_back(index);
    }
    if (!missing.empty()) throw Failure("no such table in the file: " + missing);
    return chosen;
}

std::filesystem::path ExportFolder(const Arguments& args) {
    if (!args.Dir) return ".";
    const auto dir = PathFromUtf8(*args.Dir);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw Failure("--dir: cannot create " + files::PathText(dir) + ": " + error.message());
    return dir;
}

}  // namespace

int RunExport(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    LoadedDocument loaded = LoadDocument(file);
    if (const auto warning = TruncationWarning(loaded, file); !warning.empty())
        context.Err << "korvat-gxt: warning: " << warning << '\n';
    GxtDocument& doc = loaded.Doc;

    const bool gtasa = ChooseGtaSa(args, doc);
    FontMapTable map;
    LoadFontMapFor(args, context, gtasa, map);
    const TextSettings settings = MakeTextSettings(args, gtasa, map);
    const ExchangeFormat format = args.Named ? ExchangeFormat::Ntxt : ExchangeFormat::Txt;
    if (args.Named) {
        ApplyKeyNames(doc, LoadDictionary(args, context, gtasa), gtasa);
        SortKeysByName(doc);
    }
    const std::vector<int> chosen = ChooseTables(doc, args.Operands);
    const auto dir = ExportFolder(args);

    // Names compared as Windows compares file names, so no file is written twice.
    std::set<std::string> fileNames;
    int refused = 0;
    Progress progress(context.Err, context.ErrIsTerminal, "export", chosen.size());
    for (const int index : chosen) {
        const TTable& table = doc.Tables[index];
        const std::string name = TableName(table);
        std::string reason = UnsafeFileNameReason(name);
        if (reason.empty() && !fileNames.insert(Cp1251UpperCase(name)).second)
            reason = "an earlier table has the same file name";
        if (!reason.empty()) {
            context.Err << "korvat-gxt: table " << index + 1 << " \"" << PrintableName(name)
                        << "\" not exported: " << reason << '\n';
            ++refused;
        } else {
            const auto target = ExchangeFilePath(dir, name, format);
            if (ExportTable(table, format, settings, target).ReplacedLink)
                context.Err << "korvat-gxt: replaced the symbolic link " << files::MessagePath(target)
                            << " by the exported file\n";
        }
        progress.Advance();
    }
    return refused ? kExitFailure : kExitOk;
}

}  // namespace korvat::cli
