#pragma once
// The command line of korvat-gxt: which command, its operands and options.
// Parsing never fails by exception; a usage error is a returned message.

#include <optional>
#include <string>
#include <vector>

namespace korvat::cli {

enum class CommandKind {
    Help,
    Version,
    Info,
    Resave,
    Export,
    Import,
    PoExport,
    PoImport,
    Hash,
    Check,
    FillIdentical,
    Update,
    Stats
};

struct Arguments {
    CommandKind Command = CommandKind::Help;
    std::vector<std::string> Operands;  // UTF-8, in the order given
    std::optional<std::string> Dir;
    std::optional<std::string> Out;
    std::optional<std::string> FontMapPath;
    std::optional<std::string> DictionaryPath;
    std::optional<std::string> OriginalPath;
    std::optional<std::string>
        PreviousPath;           // update: the original the translation was made against
    std::optional<bool> GTASA;  // --mode sa|iv; unset: chosen by the file
    bool Named = false;
    bool Bak = false;
    bool Decoding = false;
    bool UseFuzzy = false;   // po-import: fuzzy entries are imported too
    bool Overwrite = false;  // po-import: conflicts are overwritten
    // check: the length rules, the spelling check with the user's words,
    // the kinds left out (validated names), a status of 1 on any finding.
    std::optional<std::string> RulesPath;
    bool Spelling = false;
    std::optional<std::string> WordsPath;
    std::optional<std::string> GlossaryPath;  // check --glossary
    std::vector<std::string> Disabled;
    bool FailOnFindings = false;
};

struct ParsedCommandLine {
    std::optional<Arguments> Args;  // set when the command line is valid
    std::string UsageError;         // why it is not, otherwise
};

// `args` excludes the program name. Options may stand anywhere after the
// command, as "--opt VALUE" or "--opt=VALUE"; "--" ends the options.
ParsedCommandLine ParseArguments(const std::vector<std::string>& args);

// The short usage shown with a usage error, and the full help.
const char* UsageText();
const char* HelpText();

}  // namespace korvat::cli
