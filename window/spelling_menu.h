#pragma once
// The text box's right-click menu over a misspelt word: the dictionary's
// suggestions, which replace the word as typing would, and "Add to
// Dictionary", then the box's own edit commands.

#include <QObject>
#include <functional>

#include "window/spelling_highlighter.h"
#include "workspace/notice.h"

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace korvat {

class SpellingMenu : public QObject {
    Q_OBJECT
  public:
    SpellingMenu(QPlainTextEdit& box, SpellingHighlighter& highlighter, SpellingSupport& spelling,
                 QObject* parent);

    // The menu for a point of the box's viewport; the caller shows it and
    // owns it.
    QMenu* MenuAt(const QPoint& point);

  signals:
    // A word went into the user's list: the Problems list is worked out
    // again; `shown` holds what writing the list reported.
    void wordAdded(const korvat::Notices& shown);

  private:
    QPlainTextEdit& box_;
    SpellingHighlighter& highlighter_;
    SpellingSupport& spelling_;
};

}  // namespace korvat
