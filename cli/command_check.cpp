// check ORIGINAL TRANSLATION: what is left to translate and what was lost,
// one line per finding on standard output as it is found, the count on
// standard error; exit status 1 when a file was cut short, or with
// --fail-on-findings when anything was found.
#include "cli/check_inputs.h"
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"
#include "document/translation_check.h"

namespace korvat::cli {

int RunCheck(const Arguments& args, Context& context) {
    const auto originalFile = PathFromUtf8(args.Operands[0]);
    const auto translationFile = PathFromUtf8(args.Operands[1]);
    const LoadedDocument original = LoadDocument(originalFile);
    const LoadedDocument translation = LoadDocument(translationFile);
    // A file cut short is checked as read, but the findings miss what was cut.
    bool truncated = WarnIfTruncated(original, originalFile, context);
    truncated = WarnIfTruncated(translation, translationFile, context) || truncated;

    const CheckSetup setup(args, context, translation.Doc, translationFile);
    std::size_t count = 0;
    std::string table, printedTable;  // the last table's name, and as printed
    CheckTranslation(original.Doc, translation.Doc, setup.Inputs(), [&](const Finding& finding) {
        ++count;
        if (finding.Table != table || count == 1) {
            table = finding.Table;
            printedTable = PrintableName(table);
        }
        context.Out << printedTable << '\t'
                    << (finding.Hash ? HexKeyName(*finding.Hash) : std::string("-")) << '\t'
                    << FindingKindName(finding.Kind);
        if (!finding.Detail.empty()) context.Out << '\t' << PrintableName(finding.Detail);
        context.Out << '\n';
    });
    context.Out.flush();
    context.Err << count << " findings\n";
    return truncated || (args.FailOnFindings && count > 0) ? kExitFailure : kExitOk;
}

}  // namespace korvat::cli
