#pragma once
// The text box's spelling underline: the misspelt words of each line the box
// lays out, with the rules of the spelling check (document/spelling_words.h)
// and the loaded dictionary; nothing while it is still loading.

#include <QSyntaxHighlighter>
#include <functional>

#include "window/spelling_support.h"
#include "workspace/workspace.h"

namespace korvat {

class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    SpellingHighlighter(const Workspace& work, SpellingSupport& spelling, QTextDocument* document);

    // The misspelt word of the box's text at `position` (a character of the
    // whole text): its start and length in the text, or nullopt.
    struct Word {
        int Start = 0;
        int Length = 0;
        QString Text;       // as shown
        std::string Asked;  // the word asked about, look-alikes folded
    };
    std::optional<Word> MisspeltAt(const QString& text, int position) const;
    // Whether the underline is drawn now: spelling on and the dictionary in.
    bool Active() const;

  protected:
    void highlightBlock(const QString& text) override;

  private:
    const Workspace& work_;
    SpellingSupport& spelling_;
};

}  // namespace korvat
