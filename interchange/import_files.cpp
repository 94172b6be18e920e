#include "interchange/import_files.h"

#include "interchange/import_plan.h"

namespace korvat {

std::vector<ImportOutcome> ImportTextFiles(GxtDocument& doc, std::span<const ImportRequest> files,
                                           const TextSettings& settings) {
    const ImportTableIndex tables(doc);
    std::vector<ImportOutcome> outcomes;
    outcomes.reserve(files.size());
    for (const ImportRequest& request : files) {
        const ImportTarget target = FindImportTarget(tables, request.File, request.Format);
        outcomes.push_back(ApplyPreparedImport(
            doc, PrepareImport(doc, target, request.File, request.Format, settings)));
        if (outcomes.back().Status != ImportStatus::Applied) break;
    }
    // Once for all files: weighing the store is a pass over the document.
    CompactStoresIfWasteful(doc);
    return outcomes;
}

}  // namespace korvat
