// check ORIGINAL TRANSLATION: what is left to translate and what was lost,
// one line per finding on standard output, the count on standard error.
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
    for (const auto* loaded : {&original, &translation}) {
        const auto& file = loaded == &original ? originalFile : translationFile;
        if (const auto warning = TruncationWarning(*loaded, file); !warning.empty())
            context.Err << "korvat-gxt: warning: " << warning << '\n';
    }

    const CheckSetup setup(args, context, translation.Doc);
    const std::vector<Finding> findings =
        CheckTranslation(original.Doc, translation.Doc, setup.Inputs());
    for (const Finding& finding : findings) {
        context.Out << PrintableName(finding.Table) << '\t'
                    << (finding.Hash ? HexKeyName(*finding.Hash) : std::string("-")) << '\t'
                    << FindingKindName(finding.Kind);
        if (!finding.Detail.empty()) context.Out << '\t' << PrintableName(finding.Detail);
        context.Out << '\n';
    }
    context.Out.flush();
    context.Err << findings.size() << " findings\n";
    return args.FailOnFindings && !findings.empty() ? kExitFailure : kExitOk;
}

}  // namespace korvat::cli
