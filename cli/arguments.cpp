/*
 * Turns the argument list into a filled Arguments or a single usage message, driven by two tables:
 * one of options, one of commands. ParseArguments settles help and version first, looks up the
 * command, then walks the remaining arguments once, keeping operands and handing options to
 * TakeOption, which checks them against the command and stores them through Apply. CheckComplete
 * runs after the walk, when required options and operand counts can be judged. The helpers return
 * an error text, empty for success, and the first error ends the parse, so a half-filled Arguments
 * never reaches the caller.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "document/check_kinds.h"

namespace korvat::cli {
namespace {

// Identifies an option apart from its spelling, so the command table, the list of options already
// seen and the switch in Apply can share it. A new value needs a row in kOptions, a case in Apply
// and a place in the Allowed list of each command that takes it.
enum class Option {
    Dir,
    Out,
    FontMap,
    Dictionary,
    Original,
    Previous,
    Mode,
    Named,
    Bak,
    Decoding,
    Rules,
    Spelling,
    Words,
    Disable,
    FailOnFindings,
    UseFuzzy,
    Glossary,
    Overwrite
};

// Name includes the leading dashes, because it is compared with everything before the '='.
// TakesValue decides whether TakeOption may consume the following argument, so a wrong flag would
// also shift how the rest of the line is read.
struct OptionSpec {
    std::string_view Name;
    Option Id;
    bool TakesValue;
};

// The size is written by hand and must equal the number of rows: too small does not compile, while
// too large would leave rows with an empty name and the first Option value.
constexpr std::array<OptionSpec, 18> kOptions{{
    {"--dir", Option::Dir, true},
    {"--out", Option::Out, true},
    {"--fontmap", Option::FontMap, true},
    {"--dictionary", Option::Dictionary, true},
    {"--original", Option::Original, true},
    {"--previous", Option::Previous, true},
    {"--mode", Option::Mode, true},
    {"--named", Option::Named, false},
    {"--bak", Option::Bak, false},
    {"--decoding", Option::Decoding, false},
    {"--rules", Option::Rules, true},
    {"--spelling", Option::Spelling, false},
    {"--words", Option::Words, true},
    {"--disable", Option::Disable, true},
    {"--fail-on-findings", Option::FailOnFindings, false},
    {"--use-fuzzy", Option::UseFuzzy, false},
    {"--glossary", Option::Glossary, true},
    {"--overwrite", Option::Overwrite, false},
}};

// An upper bound no operand count can exceed, so the "too many arguments" test in CheckComplete
// never fires for commands that use it.
constexpr std::size_t kMany = std::numeric_limits<std::size_t>::max();

// What one command accepts. The operand limits are inclusive and do not count the command word
// itself. An option in Required must be in Allowed as well, otherwise TakeOption would refuse the
// very option CheckComplete insists on.
struct CommandSpec {
    std::string_view Name;
    CommandKind Kind;
    std::size_t MinOperands;
    std::size_t MaxOperands;
    std::vector<Option> Allowed;
    // The default lets table rows without a required option stop after Allowed.
    std::vector<Option> Required = {};
};

// The table is built on the first call and lives until the program ends, so the pointers
// FindCommand hands out into it stay valid. It must not be changed after that, hence the const
// reference.
const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands{
        {"info", CommandKind::Info, 1, 1, {}},
        {"resave", CommandKind::Resave, 2, 2, {}},
        {"export",
         CommandKind::Export,
         1,
         kMany,
         {Option::Dir, Option::Named, Option::Mode, Option::Decoding, Option::FontMap,
          Option::Dictionary}},
        {"import",
         CommandKind::Import,
         2,
         kMany,
         {Option::Out, Option::Bak, Option::Mode, Option::Decoding, Option::FontMap}},
        {"po-export",
         CommandKind::PoExport,
         1,
         kMany,
         {Option::Original, Option::Dir, Option::Mode, Option::Decoding, Option::FontMap,
          Option::Dictionary},
         {Option::Original}},
        {"po-import",
         CommandKind::PoImport,
         2,
         kMany,
         {Option::Out, Option::Bak, Option::Mode, Option::Decoding, Option::FontMap,
          Option::UseFuzzy, Option::Overwrite}},
        {"hash", CommandKind::Hash, 1, kMany, {Option::Mode}},
        {"check",
         CommandKind::Check,
         2,
         2,
         {Option::Rules, Option::Spelling, Option::Words, Option::Glossary, Option::Disable,
          Option::FailOnFindings, Option::Mode, Option::Decoding, Option::FontMap}},
        {"stats", CommandKind::Stats, 2, 2, {}},
        {"fill-identical",
         CommandKind::FillIdentical,
         2,
         2,
         {Option::Out, Option::Bak, Option::Mode}},
        {"update",
         CommandKind::Update,
         1,
         1,
         {Option::Original, Option::Previous, Option::Out, Option::Bak, Option::Mode},
         {Option::Original}},
    };
    return commands;
}

// Matches the whole name, case included, with no abbreviations: "--font" does not find
// "--fontmap". The result points into kOptions, or is null for an unknown name.
const OptionSpec* FindOption(std::string_view name) {
    for (const auto& candidate : kOptions) {
        if (candidate.Name == name) return &candidate;
    }
    return nullptr;
}

// Exact match as for options; null tells ParseArguments to report an unknown command.
const CommandSpec* FindCommand(std::string_view name) {
    for (const auto& candidate : Commands()) {
        if (candidate.Name == name) return &candidate;
    }
    return nullptr;
}

// "KIND[,KIND...]" of --disable; a usage error or an empty string.
std::string TakeKinds(std::vector<std::string>& kinds, std::string_view value) {
    // Catches "--disable=" and an empty following argument here, so the message says a kind is
    // needed instead of naming an unknown kind ''.
    if (value.empty()) return "--disable needs a kind";
    // With "tokens,spaces" (13 characters) the first comma is at 6, giving "tokens"; from 7 none
    // is found, so min turns npos into 13, giving "spaces", and at becomes 14, which ends the
    // loop. The test is <= so that a trailing comma, as in "tokens,", still leads to a lookup of
    // the empty name after it instead of being ignored.
    for (std::size_t at = 0; at <= value.size();) {
        const std::size_t comma = std::min(value.find(',', at), value.size());
        const std::string_view name = value.substr(at, comma - at);
        // Names are checked before they are stored because CheckSetup later dereferences the same
        // lookup without testing for null. Kinds stored before a bad one do no harm, since the
        // error discards the whole result.
        if (CheckKindNamed(name) == nullptr)
            return "--disable: unknown kind '" + std::string(name) + "'";
        kinds.emplace_back(name);
        at = comma + 1;
    }
    return "";
}

// Stores one option; returns a usage error or an empty string.
std::string Apply(Arguments& args, Option id, const std::string& value) {
    // Leaves the field unset and returns false for an empty value, so "--out=" becomes a usage
    // error and code that finds a path field set can count on it not being empty.
    auto setNonEmpty = [](std::optional<std::string>& field, const std::string& v) {
        if (v.empty()) return false;
        field = v;
        return true;
    };
    switch (id) {
        case Option::Dir:
            return setNonEmpty(args.Dir, value) ? "" : "--dir needs a folder";
        case Option::Out:
            return setNonEmpty(args.Out, value) ? "" : "--out needs a file";
        case Option::FontMap:
            return setNonEmpty(args.FontMapPath, value) ? "" : "--fontmap needs a path";
        case Option::Dictionary:
            return setNonEmpty(args.DictionaryPath, value) ? "" : "--dictionary needs a path";
        case Option::Original:
            return setNonEmpty(args.OriginalPath, value) ? "" : "--original needs a file";
        case Option::Previous:
            return setNonEmpty(args.PreviousPath, value) ? "" : "--previous needs a file";
        case Option::Mode:
            // The field has three states: true for sa, false for iv, and unset when the option is
            // absent. Storing false is therefore not the same as leaving it alone. The comparison
            // is exact, so "SA" is refused.
            if (value == "sa")
                args.GTASA = true;
            else if (value == "iv")
                args.GTASA = false;
            else
                return "--mode takes sa or iv, not '" + value + "'";
            return "";
        case Option::Named:
            args.Named = true;
            return "";
        case Option::Bak:
            args.Bak = true;
            return "";
        case Option::Decoding:
            args.Decoding = true;
            return "";
        case Option::Rules:
            return setNonEmpty(args.RulesPath, value) ? "" : "--rules needs a file";
        case Option::Spelling:
            args.Spelling = true;
            return "";
        case Option::Words:
            return setNonEmpty(args.WordsPath, value) ? "" : "--words needs a file";
        case Option::Glossary:
            return setNonEmpty(args.GlossaryPath, value) ? "" : "--glossary needs a file";
        case Option::Disable:
            // The one option that appends to a list; its messages come from TakeKinds, which names
            // the offending kind.
            return TakeKinds(args.Disabled, value);
        case Option::FailOnFindings:
            args.FailOnFindings = true;
            return "";
        case Option::UseFuzzy:
            args.UseFuzzy = true;
            return "";
        case Option::Overwrite:
            args.Overwrite = true;
            return "";
    }
    // Reached only for an id without a case above. It gives the function a result on that path and
    // turns a forgotten case into a usage error.
    return "unknown option";
}

// Leaves Args empty, which is how the caller tells a failed parse from a valid one.
ParsedCommandLine Fail(std::string message) { return {std::nullopt, std::move(message)}; }

// Looks through the whole line before anything is validated, so "export --bogus -h" shows the help
// and not an error. It does not know about option values: in "--dir --help" the second word still
// asks for help. The scan stops at "--", so "hash -- -h" treats "-h" as a name to hash.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const auto& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// Reads the option at args[i] (and its value, which may be the next
// argument) into `result`; the error to report, or "".
std::string TakeOption(const CommandSpec& command, const std::vector<std::string>& args,
                       std::size_t& i, std::vector<Option>& seen, Arguments& result) {
    const std::string& arg = args[i];
    // Splits at the first '=' only, so a value may contain more of them: "--out=a=b" gives the
    // name "--out" and the value "a=b". Without a '=' eq is npos, and substr then takes the whole
    // argument as the name.
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionSpec* option = FindOption(name);
    if (!option) return "unknown option '" + name + "'";
    // A known option that the command does not use is an error, not ignored, so the user learns
    // that it would have had no effect.
    if (std::find(command.Allowed.begin(), command.Allowed.end(), option->Id) ==
        command.Allowed.end())
        return name + " does not apply to " + std::string(command.Name);
    // Each option may appear once per command line, whatever form it is written in, so no later
    // value silently replaces an earlier one. Several kinds for --disable therefore go in one
    // comma-separated value.
    if (std::find(seen.begin(), seen.end(), option->Id) != seen.end()) return name + " given twice";
    seen.push_back(option->Id);

    std::string value;
    // A value after '=' is used even when empty, and Apply decides whether that is acceptable.
    // Otherwise the next argument is taken as it stands, even if it starts with a dash: "--out
    // --bak" names a file "--bak". Advancing i moves the caller's loop index too, which keeps the
    // value from being read again as an operand.
    if (option->TakesValue) {
        if (eq != std::string::npos)
            value = arg.substr(eq + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return name + " needs a value";
    } else if (eq != std::string::npos) {
        // Any '=' on a plain switch is refused, including "--bak=" with nothing after it, so
        // "--bak=no" cannot turn the switch on.
        return name + " takes no value";
    }
    return Apply(result, option->Id, value);
}

// What the command still lacks or has too much of once every argument is
// read; "" when nothing.
std::string CheckComplete(const CommandSpec& command, const std::vector<Option>& seen,
                          const Arguments& result) {
    // Tests what was given through the seen list, not through the fields of result, so the check
    // works the same for every kind of option.
    for (const Option required : command.Required) {
        if (std::find(seen.begin(), seen.end(), required) == seen.end()) {
            // The search is only for the spelling to print. Its result is dereferenced untested,
            // which holds as long as every required option has a row in kOptions.
            const auto missing =
                std::find_if(kOptions.begin(), kOptions.end(),
                             [&](const OptionSpec& o) { return o.Id == required; });
            return std::string(command.Name) + ": " + std::string(missing->Name) + " is required";
        }
    }
    // The commands index Operands without checking the size, so this lower limit is what protects
    // them. For resave, with both limits at 2, one operand is reported as missing and three as too
    // many.
    if (result.Operands.size() < command.MinOperands)
        return std::string(command.Name) + ": missing arguments";
    if (result.Operands.size() > command.MaxOperands)
        return std::string(command.Name) + ": too many arguments";
    return "";
}

}  // namespace

ParsedCommandLine ParseArguments(const std::vector<std::string>& args) {
    // Must come first, since the code below reads args[0].
    if (args.empty()) return Fail("no command given");
    Arguments result;
    // Comes before the version and command lookups, so help is available even after a mistyped
    // command. No operands or options are stored in this case.
    if (AsksForHelp(args)) {
        result.Command = CommandKind::Help;
        return {result, ""};
    }
    // Recognised only as the first argument. Further on it goes through TakeOption, where "info
    // --version" fails as an unknown option.
    if (args[0] == "--version") {
        if (args.size() > 1) return Fail("--version takes no arguments");
        result.Command = CommandKind::Version;
        return {result, ""};
    }
    // The command has to be the first argument. In "--bak import" the lookup is for "--bak", which
    // is reported as an unknown command.
    const CommandSpec* command = FindCommand(args[0]);
    if (!command) return Fail("unknown command '" + args[0] + "'");
    result.Command = command->Kind;

    // Filled by TakeOption to detect repeats and read by CheckComplete to find required options
    // that are absent.
    std::vector<Option> seen;
    bool optionsEnded = false;
    // Starts after the command word. TakeOption may advance i past a value, so the loop does not
    // always move by one.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty string count as operands, as does everything after "--", a
        // second "--" included.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.Operands.push_back(arg);
        } else if (arg == "--") {
            // The marker itself is dropped and only switches the mode: "hash -- -x" leaves the
            // single operand "-x".
            optionsEnded = true;
        } else if (std::string error = TakeOption(*command, args, i, seen, result);
                   !error.empty()) {
            return Fail(error);
        }
    }
    // Has to wait for the end of the loop, because operands and options may come in any order.
    if (std::string error = CheckComplete(*command, seen, result); !error.empty())
        return Fail(error);
    return {result, ""};
}

// Written by hand, not built from Commands(), so a change to a command's operands or options has
// to be repeated here and in HelpText. The adjacent literals join into one string with static
// lifetime, which the caller must not free.
const char* UsageText() {
    return "usage: korvat-gxt info FILE\n"
           "       korvat-gxt resave FILE OUT\n"
           "       korvat-gxt export FILE [TABLE ...] [--dir DIR] [--named] [--mode sa|iv]\n"
           "                         [--decoding] [--fontmap PATH] [--dictionary PATH]\n"
           "       korvat-gxt import FILE TEXTFILE|DIR ... [--out OUT] [--bak] [--mode sa|iv]\n"
           "                         [--decoding] [--fontmap PATH]\n"
           "       korvat-gxt po-export FILE [TABLE ...] --original ORIGINAL [--dir DIR]\n"
           "                         [--mode sa|iv] [--decoding] [--fontmap PATH] [--dictionary "
           "PATH]\n"
           "       korvat-gxt po-import FILE POFILE|DIR ... [--out OUT] [--bak] [--mode sa|iv]\n"
           "                         [--decoding] [--fontmap PATH] [--use-fuzzy]\n"
           "                         [--overwrite]\n"
           "       korvat-gxt hash [--mode sa|iv] NAME ...\n"
           "       korvat-gxt check ORIGINAL TRANSLATION [--rules FILE] [--spelling [--words "
           "FILE]]\n"
           "                         [--disable KIND[,KIND..]] [--fail-on-findings] [--mode "
           "sa|iv]\n"
           "                         [--glossary FILE] [--decoding] [--fontmap PATH]\n"
           "       korvat-gxt fill-identical ORIGINAL TRANSLATION [--out OUT] [--bak] [--mode "
           "sa|iv]\n"
           "       korvat-gxt update TRANSLATION --original NEW [--previous OLD] [--out OUT]\n"
           "                         [--bak] [--mode sa|iv]\n"
           "       korvat-gxt stats ORIGINAL TRANSLATION\n"
           "       korvat-gxt --help | --version\n";
}

// Like the usage text it is a plain literal that nothing checks against the tables. The defaults
// it describes are decided by the code that runs the commands, so a change there needs a matching
// change here.
const char* HelpText() {
    return "korvat-gxt: batch work on GXT files (GTA SA and GTA IV text tables)\n"
           "\n"
           "  info FILE              variant, table and entry counts, entries per table\n"
           "  resave FILE OUT        read FILE and write it to OUT as the editor saves it\n"
           "  export FILE [TABLE..]  write DIR/NAME.txt per table (.ntxt with --named)\n"
           "  import FILE TEXTFILE.. apply .txt/.ntxt files, then write FILE (or OUT) once;\n"
           "                         a folder stands for its .txt/.ntxt files, in name order\n"
           "  po-export FILE [TABLE..] --original ORIGINAL\n"
           "                         write DIR/NAME.po per table: msgid from the original,\n"
           "                         msgstr from FILE (empty where FILE has the original's text)\n"
           "  po-import FILE POFILE..\n"
           "                         apply the msgstr of .po files (or of a folder's .po files),\n"
           "                         then write FILE (or OUT) once\n"
           "  hash NAME..            key hash of each name, 8 hexadecimal digits\n"
           "  check ORIGINAL TRANSLATION\n"
           "                         one line per finding: TABLE, KEY, KIND[, DETAIL] by tabs;\n"
           "                         the count on stderr. KIND:\n"
           "                           missing-table, extra-table  a table on one side only\n"
           "                           missing, extra    an entry on one side only\n"
           "                           untranslated      the original's text, holding a Latin "
           "letter\n"
           "                           tokens            the ~..~ tokens differ (DETAIL: missing "
           "and\n"
           "                                             extra ones)\n"
           "                           unbalanced        an odd number of ~\n"
           "                         and, for entries that are not untranslated, after the above:\n"
           "                           spaces            DETAIL leading, trailing, double: a blank "
           "at\n"
           "                                             an end, or two spaces, the original "
           "lacks\n"
           "                           ending            the last of . ! ? : (tokens and trailing\n"
           "                                             blanks left out) differs from the "
           "original's\n"
           "                           length            with --rules: longer than its rule "
           "allows\n"
           "                           spelling          with --spelling: a word of the text as "
           "shown\n"
           "                                             that the Russian dictionary does not "
           "know\n"
           "                           glossary          with --glossary: the original holds a "
           "term\n"
           "                                             (DETAIL) the translation renders in none\n"
           "                                             of its ways\n"
           "  fill-identical ORIGINAL TRANSLATION\n"
           "                         give each untranslated entry the one translation the file\n"
           "                         gives elsewhere to the same original text, then write\n"
           "                         TRANSLATION (or OUT) once: TABLE, KEY, filled|ambiguous by\n"
           "                         tabs; the counts on stderr\n"
           "  update TRANSLATION --original NEW [--previous OLD]\n"
           "                         bring TRANSLATION up to NEW's tables and keys, keeping its\n"
           "                         translations; one line per entry: TABLE, KEY, KIND by tabs;\n"
           "                         KIND: new, changed (needs review), obsolete (dropped, kept\n"
           "                         in the project file TRANSLATION.korvat); the counts on "
           "stderr\n"
           "  stats ORIGINAL TRANSLATION\n"
           "                         per table, by tabs: entries, translated, needing review,\n"
           "                         untranslated, and the words and characters of the\n"
           "                         original still to translate (tokens not counted); a\n"
           "                         TOTAL row last; states from TRANSLATION.korvat if any\n"
           "  --help, --version      this text; the program's version\n"
           "\n"
           "  --dir DIR              export folder (default: the current folder)\n"
           "  --named                key names from the dictionary, lines sorted by name\n"
           "  --mode sa|iv           GTA SA or GTA IV mode (default: iv for 16-bit files)\n"
           "  --decoding             transcode texts (font map in sa mode, fixed tables in iv)\n"
           "  --fontmap PATH         FONTS.fmp to use (default: beside the program)\n"
           "  --dictionary PATH      dictionary (default: GTASA.nke or GTAIV.nke beside the "
           "program);\n"
           "                         po-export: key names as \"#.\" comments\n"
           "  --original ORIGINAL    po-export: the untranslated GXT file (read only);\n"
           "                         update: the new original\n"
           "  --previous OLD         update: the original the translation was made against\n"
           "  --out OUT              import, po-import, fill-identical, update: write to OUT\n"
           "                         instead (update: OUT.korvat beside it)\n"
           "  --bak                  import, po-import, fill-identical, update: keep the old\n"
           "                         file as .bak\n"
           "  --use-fuzzy            po-import: fuzzy entries change their entries too\n"
           "  --overwrite            po-import: entries changed since the export get the PO\n"
           "                         files' texts (without it such conflicts stop the import)\n"
           "  --rules FILE           check: length rules, UTF-8 lines PATTERN<TAB>CHARACTERS\n"
           "                         [<TAB>LINES] (# starts a comment). PATTERN is a shell\n"
           "                         pattern over TABLE/KEY (KEY as printed), case counting,\n"
           "                         * matching any characters, / too; the first match applies.\n"
           "                         CHARACTERS counts the translation without its tokens,\n"
           "                         LINES the ~n~ plus one\n"
           "  --spelling             check: the spelling kind, with the ru_RU dictionary from a\n"
           "                         \"dictionaries\" folder beside the program or hunspell-ru\n"
           "  --words FILE           check: more known words, UTF-8, one a line\n"
           "  --glossary FILE        check: the glossary, UTF-8 CSV english,russian[,note] after "
           "a\n"
           "                         header line; renderings in russian separated by |\n"
           "  --disable KIND,..      check: leave those kinds out\n"
           "  --fail-on-findings     check: exit status 1 when anything is found (for CI)\n"
           "\n"
           "Output is UTF-8. On Windows a console window shows it whatever its code page;\n"
           "redirected to a file or a pipe it is UTF-8 bytes.\n"
           "Exit status: 0 success, 1 failure, 2 usage error.\n";
}

}  // namespace korvat::cli
