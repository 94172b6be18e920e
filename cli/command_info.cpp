// info FILE: what the file holds.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"

namespace korvat::cli {

int RunInfo(const Arguments& args, Context& context) {
    const auto file = PathFromUtf8(args.Operands[0]);
    const LoadedDocument loaded = LoadDocument(file);
    // A cut-short file is still described: the result of this call is dropped, so the counts cover
    // what was read and the status stays kExitOk, where stats would fail.
    WarnIfTruncated(loaded, file, context);

    const GxtDocument& doc = loaded.Doc;
    // Keys summed over the tables: tables of 3 and 5 keys give 8.
    std::size_t entries = 0;
    for (const auto& table : doc.Tables) entries += table.Keys().size();
    context.Out << "variant: " << (IsSixteenBit(doc) ? "16-bit" : "8-bit") << '\n'
                << "tables: " << doc.Tables.size() << '\n'
                << "entries: " << entries << '\n';
    for (const auto& table : doc.Tables)
        context.Out << PrintableName(TableName(table)) << '\t' << table.Keys().size() << '\n';
    return kExitOk;
}

}  // namespace korvat::cli
