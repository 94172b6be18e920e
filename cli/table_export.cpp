/*
 * Prepares and runs an export that writes one file per table. LoadDictionary, ChooseTables and
 * ExportFolder turn the arguments into key names, table indices and a folder, each throwing
 * Failure when it cannot. ExportEachTable then takes the indices and the folder, plans every file
 * name before the first write, and hands each accepted table to the caller's writer. A table with
 * an unusable name is reported and counted rather than ending the export.
 */
#include "cli/table_export.h"

#include <algorithm>
#include <set>

#include "cli/progress.h"
#include "cli/table_files.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"

namespace korvat::cli {

KeyNameDictionary LoadDictionary(const Arguments& args, const Context& context, bool gtasa,
                                 std::string_view option) {
    const std::string prefix = std::string(option) + ": cannot read the dictionary ";
    if (!args.DictionaryPath) {
        const auto folder = context.Places.ReadFolder(DictionaryFile(gtasa));
        auto names = LoadKeyNames(folder, gtasa);
        if (!names) throw Failure(prefix + files::MessagePath(folder / DictionaryFile(gtasa)));
        return std::move(*names);
    }
    const auto path = PathFromUtf8(*args.DictionaryPath);
    auto bytes = files::TryReadWholeFile(path);
    // An empty dictionary file is refused just like one that cannot be read.
    if (!bytes || bytes->empty()) throw Failure(prefix + files::MessagePath(path));
    return IndexDictionary(std::make_shared<const std::string>(std::move(*bytes)));
}

std::vector<int> ChooseTables(const GxtDocument& doc, const std::vector<std::string>& operands) {
    std::vector<int> chosen;
    // The first operand is the GXT file itself, so a single operand means that no table was named.
    if (operands.size() <= 1) {
        for (int i = 0; i < static_cast<int>(doc.Tables.size()); ++i) chosen.push_back(i);
        return chosen;
    }
    // Unknown names are collected so that one message lists them all; nothing is returned if there
    // is even one.
    std::string missing;
    for (std::size_t o = 1; o < operands.size(); ++o) {
        // The operand is UTF-8 but table names are Windows-1251 bytes, so it is converted before
        // both are folded to upper case.
        const std::string wanted = Cp1251UpperCase(Utf8ToCp1251(operands[o]));
        const auto found = std::find_if(doc.Tables.begin(), doc.Tables.end(), [&](const TTable& t) {
            return Cp1251UpperCase(TableName(t)) == wanted;
        });
        if (found == doc.Tables.end()) {
            missing += (missing.empty() ? "" : ", ") + operands[o];
            continue;
        }
        const int index = static_cast<int>(found - doc.Tables.begin());
        // A table named twice, as in "main MAIN", is chosen once, at the place of its first
        // mention.
        if (std::find(chosen.begin(), chosen.end(), index) == chosen.end()) chosen.push_back(index);
    }
    if (!missing.empty()) throw Failure("no such table in the file: " + missing);
    return chosen;
}

std::filesystem::path ExportFolder(const Arguments& args) {
    if (!args.Dir) return ".";
    auto dir = PathFromUtf8(*args.Dir);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (error)
        throw Failure("--dir: cannot create " + files::MessagePath(dir) + ": " + error.message());
    return dir;
}

int ExportEachTable(const GxtDocument& doc, const std::vector<int>& chosen,
                    const std::filesystem::path& dir, std::string_view extension, Context& context,
                    const TableWriter& write) {
    // Each chosen table's file, or why it has none. Names are compared as
    // Windows compares file names, so that no file is written twice.
    struct Planned {
        int Index;
        std::string Refusal;
        std::filesystem::path File;
    };
    std::vector<Planned> plan;
    std::vector<std::filesystem::path> targets;
    std::set<std::string> fileNames;
    for (const int index : chosen) {
        const std::string name = TableName(doc.Tables[index]);
        std::string reason = UnsafeFileNameReason(name);
        // A name is entered in the set only once it is known to be usable. For tables "Main" and
        // "MAIN" the first gets the file and the second is refused, since on Windows it would
        // overwrite the first.
        if (reason.empty() && !fileNames.insert(Cp1251UpperCase(name)).second)
            reason = "an earlier table has the same file name";
        plan.push_back({index, reason, {}});
        if (!reason.empty()) continue;
        plan.back().File = ExchangeFilePath(dir, name, extension);
        targets.push_back(plan.back().File);
    }
    files::RemoveStaleTemporaries(targets);

    int refused = 0;
    // The total includes refused tables, and the loop advances for them too, so the count reaches
    // its end.
    Progress progress(context.Err, context.ErrIsTerminal, "export", chosen.size());
    for (const Planned& table : plan) {
        if (!table.Refusal.empty()) {
            context.Err << "korvat-gxt: table " << table.Index + 1 << " \""
                        << PrintableName(TableName(doc.Tables[table.Index]))
                        << "\" not exported: " << table.Refusal << '\n';
            // Only refusals are counted: an exception from the writer leaves the loop and the
            // remaining tables are not exported.
            ++refused;
        } else if (write(doc.Tables[table.Index], table.File, files::kExportOfManyWrite)) {
            context.Err << "korvat-gxt: replaced the symbolic link "
                        << files::MessagePath(table.File) << " by the exported file\n";
        }
        progress.Advance();
    }
    return refused;
}

}  // namespace korvat::cli
