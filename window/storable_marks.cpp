/*
 * Finds the characters of a line that storing would change, and registers that search with the
 * box's marks, which run it again for each line they highlight; nothing found is kept between
 * calls.
 */
#include "window/storable_marks.h"

#include <QColor>
#include <QPlainTextEdit>

#include "window/platform/cp1251_text.h"
#include "workspace/storable_question.h"

namespace korvat {

std::vector<ui::MarkedRun> UnstorableRuns(const Workspace& work, const QString& line) {
    std::vector<ui::MarkedRun> runs;
    if (!work.HasFile()) return runs;
    const std::array<bool, 256> storable = StorableNow(work);
    // One byte for each QChar; a character without a byte comes out as "?".
    const std::string bytes = ui::QStringToBytes(line);
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A question mark that the user typed is not taken for a replaced character; it is marked
        // only when its own byte is not storable.
        const bool altered = !storable[static_cast<unsigned char>(bytes[i])] ||
                             (bytes[i] == '?' && line[i] != QLatin1Char('?'));
        if (!altered) continue;
        // Joins neighbours into one run: altered positions 3, 4 and 7 give {3, 2} and {7, 1}.
        if (!runs.empty() && runs.back().Start + runs.back().Length == i) {
            ++runs.back().Length;
        } else {
            runs.push_back({static_cast<int>(i), 1});
        }
    }
    return runs;
}

void MarkUnstorableCharacters(QPlainTextEdit& box, const Workspace& work) {
    ui::TextBoxMarks::Of(box).AddKind(ui::WavyMark(QColor(Qt::red)), [&work](const QString& line) {
        return UnstorableRuns(work, line);
    });
}

}  // namespace korvat
