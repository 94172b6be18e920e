// export FILE [TABLE...]: one exchange file per table, as "Export (txt)" and,
// with --named, "Export with name" after "Add Key Name" write them.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_export.h"
#include "cli/table_files.h"
#include "document/key_names.h"
#include "interchange/text_exchange.h"

namespace korvat::cli {

// Loads the file, settles the mode, prepares the names if asked, then writes the chosen tables one
// by one. A file cut short only brings a warning; the exit status depends on refused tables alone.
int RunExport(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    LoadedDocument loaded = LoadDocument(file);
    WarnIfTruncated(loaded, file, context);
    GxtDocument& doc = loaded.Doc;

    // Chosen once, so font map, text settings and dictionary all follow the same mode.
    const bool gtasa = ChooseGtaSa(args, doc);
    FontMapTable map;
    LoadFontMapFor(args, context, gtasa, map);
    const TextSettings settings = MakeTextSettings(args, gtasa, map);
    const ExchangeFormat format = args.Named ? ExchangeFormat::Ntxt : ExchangeFormat::Txt;
    if (args.Named) {
        // Names have to be in place before the sort that uses them, and both before the tables are
        // written.
        ApplyKeyNames(doc, LoadDictionary(args, context, gtasa, "--named"), gtasa);
        SortKeysByName(doc);
    }
    // Operands still starts with FILE here, ahead of any table names.
    const std::vector<int> chosen = ChooseTables(doc, args.Operands);
    const auto dir = ExportFolder(args);
    const int refused =
        ExportEachTable(doc, chosen, dir, ExchangeExtension(format), context,
                        [&](const TTable& table, const std::filesystem::path& path,
                            const files::WriteOptions& how) {
                            return ExportTable(table, format, settings, path, how).ReplacedLink;
                        });
    return refused ? kExitFailure : kExitOk;
}

}  // namespace korvat::cli
