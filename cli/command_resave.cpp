// resave FILE OUT: the bytes the editor's "Save As..." writes.
#include "cli/commands.h"
#include "cli/document_access.h"
#include "cli/table_files.h"

namespace korvat::cli {

int RunResave(const Arguments& args, Context&) {
    const auto file = PathFromUtf8(args.Operands[0]);
    LoadedDocument loaded = LoadDocument(file);
    RequireComplete(loaded, file);
    WriteGxt(loaded.Doc, PathFromUtf8(args.Operands[1]), false);
    return kExitOk;
}

}  // namespace korvat::cli
