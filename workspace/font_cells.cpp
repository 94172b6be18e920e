/*
 * Converts between the workspace's font map slots and the dialog's cells in both directions, and
 * reads cells from a font description file.
 */
#include "workspace/font_cells.h"

#include "interchange/import_file.h"
#include "transcoding/dtf_reader.h"
#include "transcoding/font_map.h"

namespace korvat {

FontCells FontMapCells(const Workspace& work) { return CellsFromSlots(work.FontMap().Slots()); }

bool SaveFontCells(Workspace& work, const FontCells& cells, Notices& shown) {
    return work.SaveFontMap(SlotsFromCells(cells), shown);
}

FontDescription ReadFontDescription(const std::filesystem::path& file) {
    FontDescription description;
    const ImportFileBytes read = ReadImportFile(file);
    switch (read.Status) {
        case ImportStatus::Applied:
            break;
        case ImportStatus::CannotOpen:
            description.Status = DescriptionStatus::CannotOpen;
            return description;
        // Every status other than Applied and CannotOpen is reported as a failed read.
        default:
            description.Status = DescriptionStatus::CannotRead;
            return description;
    }
    // Without symbols Cells stays nullopt while Status stays Read, so callers must check both.
    if (const auto symbols = ReadDtfSymbols(read.Bytes))
        description.Cells = CellsFromSlots(*symbols);
    return description;
}

}  // namespace korvat
