#pragma once
// Steps that every export of one file per table shares (export, po-export):
// the dictionary, the tables named on the command line, the --dir folder,
// and the file-name rules that keep each file inside it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"

namespace korvat::cli {

// --dictionary, or the mode's dictionary beside the program; throws Failure
// (naming `option`, the option that asked for it) when it cannot be read.
KeyNameDictionary LoadDictionary(const Arguments& args, const Context& context, bool gtasa,
                                 std::string_view option);

// The tables named after the file (letter case ignored, as the import matches
// file names), or every table in table order. Throws Failure for a name that
// is not a table of the file.
std::vector<int> ChooseTables(const GxtDocument& doc, const std::vector<std::string>& operands);

// --dir (created when missing), or the current folder.
std::filesystem::path ExportFolder(const Arguments& args);

// How ExportEachTable asks for one file: write `table` to `path` with the
// write options given; true when a symbolic link there was replaced.
using TableWriter = std::function<bool(const TTable& table, const std::filesystem::path& path,
                                       const files::WriteOptions& how)>;

// Calls `write` for each chosen table whose name can name a file
// dir/NAME + extension, once per file name as Windows compares them; names
// every other table on standard error, and every symbolic link that `write`
// says it replaced by a plain file. The stale temporaries that killed exports
// left beside these files are removed first, in one scan of the folder.
// Returns how many were refused.
int ExportEachTable(const GxtDocument& doc, const std::vector<int>& chosen,
                    const std::filesystem::path& dir, std::string_view extension, Context& context,
                    const TableWriter& write);

}  // namespace korvat::cli
