// stats ORIGINAL TRANSLATION: what is left to translate, table by table, as
// tab-separated lines with a header and a total row on standard output.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"
#include "document/translation_statistics.h"
#include "interchange/project_file.h"
#include "workspace/statistics.h"

namespace korvat::cli {

int RunStats(const Arguments& args, Context& context) {
    const auto originalFile = PathFromUtf8(args.Operands[0]);
    const auto translationFile = PathFromUtf8(args.Operands[1]);
    const LoadedDocument original = LoadDocument(originalFile);
    const LoadedDocument translation = LoadDocument(translationFile);
    bool truncated = WarnIfTruncated(original, originalFile, context);
    truncated = WarnIfTruncated(translation, translationFile, context) || truncated;
    const EntryStates states = ReadProjectFile(translationFile);
    const std::vector<TableStatistics> tables =
        TranslationStatistics(original.Doc, translation.Doc, states);
    context.Out << StatisticsHeader();
    for (const TableStatistics& table : tables)
        context.Out << StatisticsLine(table, PrintableName(table.Table));
    context.Out << StatisticsLine(TotalOf(tables), "TOTAL");
    context.Out.flush();
    return truncated ? kExitFailure : kExitOk;
}

}  // namespace korvat::cli
