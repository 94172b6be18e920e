// fill-identical ORIGINAL TRANSLATION: every untranslated entry takes the one
// translation the file gives elsewhere to the same original text; the
// translation is written once (to OUT with --out), one line per entry filled
// or left ambiguous on standard output, the counts on standard error.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"
#include "document/fill_identical.h"
#include "document/gxt_view.h"
#include "filesystem/file_io.h"
#include "interchange/project_file.h"

namespace korvat::cli {

int RunFillIdentical(const Arguments& args, Context& context) {
    const auto originalFile = PathFromUtf8(args.Operands[0]);
    const auto translationFile = PathFromUtf8(args.Operands[1]);
    GxtView original;
    const ReadOutcome read = original.Read(originalFile);
    if (!read.Accepted) throw Failure(files::MessagePath(originalFile) + ": " + read.RejectMessage);
    LoadedDocument translation = LoadDocument(translationFile);
    RequireComplete(translation, translationFile);
    // Texts compare and are copied as stored, so the mode changes nothing in
    // what is filled; it is checked against the file as every command does.
    ChooseGtaSa(args, translation.Doc);

    // The states the translation's project file keeps: an entry kept as the
    // original, or left out of translation, is not untranslated.
    const EntryStates kept = ReadProjectFile(translationFile);
    std::vector<std::vector<EntryState>> states;  // by table, then key
    for (const TTable& table : translation.Doc.Tables) states.push_back(StatesOf(kept, table));
    const std::vector<FillItem> items =
        PlanFillIdentical(translation.Doc, original,
                          [&](std::size_t table, std::size_t key) { return states[table][key]; });
    for (const FillItem& item : items)
        if (item.Filled)
            translation.Doc.Tables[item.Entry.Table].SetText(
                static_cast<std::size_t>(item.Entry.Key), item.Text);
    WriteGxt(translation.Doc, args.Out ? PathFromUtf8(*args.Out) : translationFile, args.Bak);

    for (const FillItem& item : items) {
        const TTable& table = translation.Doc.Tables[item.Entry.Table];
        context.Out << PrintableName(TableName(table)) << '\t'
                    << HexKeyName(table.Keys()[item.Entry.Key].Hash) << '\t'
                    << (item.Filled ? "filled" : "ambiguous") << '\n';
    }
    context.Out.flush();
    context.Err << FillReport(items) << '\n';
    return kExitOk;
}

}  // namespace korvat::cli
