#pragma once
// Marks drawn over the text box's characters while the user types (a wavy
// underline and a tint), never part of the text: the document's undo
// history and its text stay as typed. Several kinds of marks can share the
// box; each is a function that finds its runs in one line.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <functional>
#include <vector>

class QPlainTextEdit;

namespace korvat::ui {

struct MarkedRun {
    int Start = 0;  // in the line, in QChars
    int Length = 0;
};

// The runs of one kind of mark in a line of the box (without its line break).
using MarkFinder = std::function<std::vector<MarkedRun>(const QString& line)>;

class TextBoxMarks final : public QSyntaxHighlighter {
  public:
    // The marks of `box`, made on first use; they live as long as the box.
    static TextBoxMarks& Of(QPlainTextEdit& box);

    // Adds a kind of mark drawn with `format`, and draws it at once.
    void AddKind(QTextCharFormat format, MarkFinder finder);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    explicit TextBoxMarks(QPlainTextEdit& box);

    struct Kind {
        QTextCharFormat Format;
        MarkFinder Finder;
    };
    std::vector<Kind> kinds_;
};

// The look of a mark: a wavy underline in `colour` over a light tint of it,
// so that a mark on a space shows too.
QTextCharFormat WavyMark(const QColor& colour);

}  // namespace korvat::ui
