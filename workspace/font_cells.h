#pragma once
// The font map dialog's side of the workspace: the 144 cells it shows for the
// font map, storing them as FONTS.fmp, and the FONTS.dtf font descriptions
// it imports cells from.

#include <filesystem>
#include <optional>

#include "transcoding/font_map_cells.h"
#include "workspace/workspace.h"

namespace korvat {

// The cells of the font map as the workspace last loaded it.
FontCells FontMapCells(const Workspace& work);

// Writes the cells as FONTS.fmp and reads it back; false when the write failed.
bool SaveFontCells(Workspace& work, const FontCells& cells, Notices& shown);

enum class DescriptionStatus {
    Read,        // the file was read; Cells as its first "SYMB=" line names them
    CannotOpen,  // missing, a folder, no read access
    CannotRead,  // opened, then a read failed
};

struct FontDescription {
    DescriptionStatus Status = DescriptionStatus::Read;
    std::optional<FontCells> Cells;  // nullopt: the file has no "SYMB=" line
};

FontDescription ReadFontDescription(const std::filesystem::path& file);

}  // namespace korvat
