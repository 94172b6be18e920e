/*
 * Narrows a drag's data to one path worth opening, answering nullopt at the first test that fails;
 * whether the file exists is not checked.
 */
#include "window/dropped_file.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

namespace korvat::ui {

std::optional<QString> DroppedGxtFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return std::nullopt;
    const QString path = urls[0].toLocalFile();
    if (!path.endsWith(QStringLiteral(".gxt"), Qt::CaseInsensitive)) return std::nullopt;
    return path;
}

}  // namespace korvat::ui
