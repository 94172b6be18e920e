#pragma once
// What a drag from a file manager carries: the one GXT file it names, if it
// names exactly one local file with the .gxt extension (any letter case).

#include <QString>
#include <optional>

class QMimeData;

namespace korvat::ui {

std::optional<QString> DroppedGxtFile(const QMimeData* data);

}  // namespace korvat::ui
