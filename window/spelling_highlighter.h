#pragma once
// The text box's spelling underline: the misspelt words of each line the box
// lays out, with the rules of the spelling check (document/spelling_words.h)
// and the loaded dictionary; nothing while it is still loading. One kind of
// the box's marks (text_box_marks.h).

#include <QObject>
#include <optional>
#include <string>

#include "window/spelling_support.h"
#include "workspace/workspace.h"

class QPlainTextEdit;

namespace korvat {

class SpellingHighlighter : public QObject {
    Q_OBJECT
  public:
    SpellingHighlighter(const Workspace& work, SpellingSupport& spelling, QPlainTextEdit& box);

    // The misspelt word of a line of the box at `position` (a character of
    // the line): where it stands, or nullopt.
    struct Word {
        int Start = 0;
        int Length = 0;
        QString Text;       // as shown
        std::string Asked;  // the word asked about, look-alikes folded
    };
    std::optional<Word> MisspeltAt(const QString& line, int position) const;
    // Whether the underline is drawn now: spelling on and the dictionary in.
    bool Active() const;
    // Draws the underline again (a word learned, the settings changed).
    void rehighlight();

  private:
    const Workspace& work_;
    SpellingSupport& spelling_;
    QPlainTextEdit& box_;
};

}  // namespace korvat
