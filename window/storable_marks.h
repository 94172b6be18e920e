#pragma once
// The text box marks the characters that storing would alter under the
// workspace's settings of the moment (workspace/storable_question.h), and
// those that Windows-1251 has no byte for (stored as "?").

#include <QString>
#include <vector>

#include "window/text_box_marks.h"
#include "workspace/workspace.h"

class QPlainTextEdit;

namespace korvat {

// The runs of such characters in one line of screen text.
std::vector<ui::MarkedRun> UnstorableRuns(const Workspace& work, const QString& line);

// Marks them in `box` from now on; `work` outlives the box.
void MarkUnstorableCharacters(QPlainTextEdit& box, const Workspace& work);

}  // namespace korvat
