// Parsing, dispatch and the one place where failures become messages.
#include <exception>
#include <new>
#include <string_view>

#include "base/errors.h"
#include "cli/commands.h"

#ifndef KORVAT_VERSION
#error "KORVAT_VERSION must be defined by the build"
#endif

namespace korvat::cli {
namespace {

// The core's messages end lines with CR LF, as the editor's message boxes do.
std::string ForTerminal(std::string_view message) {
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR,
        // also one at the very end, is kept.
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        text += message[i];
    }
    return text;
}

int Dispatch(const Arguments& args, Context& context) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a command added without its runner.
    switch (args.Command) {
        case CommandKind::Help:
            context.Out << HelpText() << '\n' << UsageText();
            return kExitOk;
        case CommandKind::Version:
            // The version is joined to its neighbours as adjacent string literals, so the build
            // must define KORVAT_VERSION as a quoted string.
            context.Out << "korvat-gxt " KORVAT_VERSION "\n";
            return kExitOk;
        case CommandKind::Info:
            return RunInfo(args, context);
        case CommandKind::Resave:
            return RunResave(args, context);
        case CommandKind::Export:
            return RunExport(args, context);
        case CommandKind::PoExport:
            return RunPoExport(args, context);
        case CommandKind::PoImport:
            return RunPoImport(args, context);
        case CommandKind::Import:
            return RunImport(args, context);
        case CommandKind::Hash:
            return RunHash(args, context);
        case CommandKind::Check:
            return RunCheck(args, context);
        case CommandKind::Stats:
            return RunStats(args, context);
        case CommandKind::FillIdentical:
            return RunFillIdentical(args, context);
        case CommandKind::Update:
            return RunUpdate(args, context);
    }
    // Reached only when Command holds a value that no case names.
    return kExitUsage;
}

}  // namespace

// Bad arguments come back as a value in UsageError and give the usage status, while a failure
// inside a command arrives as an exception and gives the failure status.
int RunCommandLine(const std::vector<std::string>& args, Context& context) {
    const ParsedCommandLine parsed = ParseArguments(args);
    if (!parsed.Args) {
        context.Err << "korvat-gxt: " << parsed.UsageError << '\n' << UsageText();
        return kExitUsage;
    }
    try {
        return Dispatch(*parsed.Args, context);
    } catch (const std::bad_alloc&) {
        // This handler must stay before the general one: std::bad_alloc is itself a std::exception
        // and would otherwise be reported with the library's own text.
        context.Err << "korvat-gxt: " << kOutOfMemoryMessage << '\n';
    } catch (const std::exception& error) {  // Failure, GxtError, and the library's own
        context.Err << "korvat-gxt: " << ForTerminal(error.what()) << '\n';
    }
    // Both handlers end here; what the command had already written to its output stays written.
    return kExitFailure;
}

}  // namespace korvat::cli
