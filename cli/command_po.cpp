// po-export FILE [TABLE...] --original ORIGINAL: one PO file per table for
// translation tools; po-import FILE POFILE|DIR...: their translations back,
// then one save. Any failure of an import leaves every file as it was.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/import_sources.h"
#include "cli/table_export.h"
#include "cli/table_files.h"
#include "document/key_names.h"
#include "document/tables_by_name.h"
#include "interchange/po_export.h"
#include "interchange/po_import.h"
#include "interchange/project_file.h"

namespace korvat::cli {
namespace {

// A file cut short is exported as read, with a warning: the PO files then
// lack the entries that were cut, and the export fails.
LoadedDocument LoadWarningOfTruncation(const std::filesystem::path& file, Context& context,
                                       bool& truncated) {
    LoadedDocument loaded = LoadDocument(file);
    // The flag is set but not cleared here, so one variable passed through several loads remembers
    // a cut in either file. The caller must start it at false.
    if (WarnIfTruncated(loaded, file, context)) truncated = true;
    return loaded;
}

void ReportLeftOut(const TTable& table, const PoExport& written, Context& context) {
    // LeftOut carries key hashes only, so the table is passed along to make the message say where
    // the entry is.
    for (const std::uint32_t hash : written.LeftOut) {
        context.Err << "korvat-gxt: " << PrintableName(TableName(table)) << '/' << HexKeyName(hash)
                    << " not exported: its text holds the byte 0x04, which no PO file can hold\n";
    }
}

}  // namespace

int RunPoExport(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    bool truncated = false;
    LoadedDocument translation = LoadWarningOfTruncation(file, context, truncated);
    // OriginalPath must hold a value by now: it is dereferenced without a test.
    const LoadedDocument original =
        LoadWarningOfTruncation(PathFromUtf8(*args.OriginalPath), context, truncated);
    GxtDocument& doc = translation.Doc;

    const bool gtasa = ChooseGtaSa(args, doc);
    FontMapTable map;
    LoadFontMapFor(args, context, gtasa, map);
    PoExportOptions options;
    options.Settings = MakeTextSettings(args, gtasa, map);
    if (args.DictionaryPath) {
        // Key names are put into the in-memory document, which is why the translation is not
        // const. That has to happen before the tables are exported, and nothing here writes the
        // GXT file back.
        ApplyKeyNames(doc, LoadDictionary(args, context, gtasa, "--dictionary"), gtasa);
        options.NameComments = true;
    }
    const EntryStates states = ReadProjectFile(file);
    // Only the address is stored, so states must stay alive until the last table is exported. The
    // same holds for map inside the settings.
    options.States = &states;
    const std::vector<int> chosen = ChooseTables(doc, args.Operands);
    const TablesByName originals(original.Doc);
    const auto dir = ExportFolder(args);
    bool leftOut = false;
    // The callback runs for one table at a time: it pairs the table with its counterpart in the
    // original, writes the PO file and hands ReplacedLink back to ExportEachTable. Problems that
    // concern single entries are gathered in leftOut on the side, since the return value has no
    // room for them.
    const int refused = ExportEachTable(
        doc, chosen, dir, ".po", context,
        [&](const TTable& table, const std::filesystem::path& path,
            const files::WriteOptions& how) {
            const PoExport written = ExportPoTable(
                table, PairedTable(original.Doc, originals, table), options, path, how);
            ReportLeftOut(table, written, context);
            leftOut = leftOut || !written.LeftOut.empty();
            // A table without a PO file is only mentioned; unlike a left-out entry it does not
            // turn the exit status into a failure.
            if (!written.Written) {
                context.Err << "korvat-gxt: " << PrintableName(TableName(table))
                            << ": nothing to translate, no PO file\n";
            }
            return written.ReplacedLink;
        });
    // The conditional applies to the whole || chain. With refused 0, leftOut true and truncated
    // false the result is kExitFailure, even though PO files were written.
    return refused || leftOut || truncated ? kExitFailure : kExitOk;
}

int RunPoImport(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    const auto poFiles = ImportFiles(args.Operands, {".po"});
    LoadedDocument loaded = LoadDocument(file);
    // Checked before any PO file is applied: saving a document that was read only in part would
    // lose the entries that were cut.
    RequireComplete(loaded, file);
    GxtDocument& doc = loaded.Doc;

    const bool gtasa = ChooseGtaSa(args, doc);
    FontMapTable map;
    LoadFontMapFor(args, context, gtasa, map);
    // Read beside the input file even when --out names another, because the states describe the
    // translation being loaded.
    EntryStates states = ReadProjectFile(file);
    PoImportOptions options;
    options.UseFuzzy = args.UseFuzzy;
    options.Overwrite = args.Overwrite;
    options.States = &states;
    const PoImportOutcome outcome =
        ImportPoFiles(doc, poFiles, MakeTextSettings(args, gtasa, map), options);
    // Throwing here, ahead of both writes below, is what leaves the files on disk as they were,
    // whatever the import has already done to doc in memory.
    if (!outcome.Applied) {
        // Conflicts get the longer message with their count, as in "1 entry changed" or "3 entries
        // changed"; other failures pass on the import's own message.
        if (!outcome.Conflicts.empty())
            throw Failure(outcome.Message + "\n" + std::to_string(outcome.Conflicts.size()) +
                          (outcome.Conflicts.size() == 1 ? " entry" : " entries") +
                          " changed since the PO files were exported; nothing was written "
                          "(--overwrite gives them the PO files' texts)");
        throw Failure(outcome.Message);
    }

    // The import reports its state changes as a list, and they are merged into states only once it
    // has succeeded, in time for WriteProjectFile.
    for (const PoRecordChange& change : outcome.Records) states.Set(change.Address, change.Record);
    // The GXT file and its project file go to the same place, so with --out the input's pair is
    // left alone. The GXT file comes first: if writing it throws, no project file is written for
    // texts that were not saved.
    const auto out = args.Out ? PathFromUtf8(*args.Out) : file;
    WriteGxt(doc, out, args.Bak);
    WriteProjectFile(out, states);
    // Counts are printed file by file as the import lists them and are not added up per table.
    for (const PoFileCount& counted : outcome.Files) {
        for (const PoTableCount& table : counted.Tables) {
            context.Out << PrintableName(TableName(doc.Tables[table.TableIndex])) << '\t'
                        << table.Replaced << '\n';
        }
    }
    // Only an applied import gets this far, so conflicts still listed here are ones whose texts
    // were replaced.
    for (const std::string& conflict : outcome.Conflicts)
        context.Err << "korvat-gxt: " << conflict << " (overwritten)\n";
    if (outcome.Unchecked > 0) {
        context.Err << "korvat-gxt: " << outcome.Unchecked
                    << (outcome.Unchecked == 1 ? " entry" : " entries")
                    << " without a korvat-base comment, not checked for conflicts\n";
    }
    if (outcome.FuzzyLeft > 0) {
        context.Err << "korvat-gxt: " << outcome.FuzzyLeft
                    << (outcome.FuzzyLeft == 1 ? " fuzzy entry" : " fuzzy entries")
                    << " left as they were (the first at " << outcome.FirstFuzzyLeft
                    << "); --use-fuzzy imports them\n";
    }
    return kExitOk;
}

}  // namespace korvat::cli
