/*
 * Keeps one highlighter per text document, found again by its object name, and on each highlighted
 * line runs every registered finder and formats the runs it returns.
 */
#include "window/text_box_marks.h"

#include <QPlainTextEdit>

namespace korvat::ui {

namespace {
constexpr const char* kMarksName = "TextBoxMarks";
}  // namespace

TextBoxMarks::TextBoxMarks(QPlainTextEdit& box) : QSyntaxHighlighter(box.document()) {
    setObjectName(QString::fromLatin1(kMarksName));
}

TextBoxMarks& TextBoxMarks::Of(QPlainTextEdit& box) {
    // Owned by the box's document; a new document (setDocument) gets its own.
    if (auto* marks = box.document()->findChild<TextBoxMarks*>(QString::fromLatin1(kMarksName)))
        return *marks;
    return *new TextBoxMarks(box);
}

void TextBoxMarks::AddKind(QTextCharFormat format, MarkFinder finder) {
    kinds_.push_back({std::move(format), std::move(finder)});
    rehighlight();
}

void TextBoxMarks::highlightBlock(const QString& text) {
    for (const Kind& kind : kinds_) {
        // setFormat() replaces the format set before, so where runs of two kinds overlap, the kind
        // added later is the one seen.
        for (const MarkedRun& run : kind.Finder(text))
            setFormat(run.Start, run.Length, kind.Format);
    }
}

QTextCharFormat WavyMark(const QColor& colour) {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(colour);
    QColor tint = colour;
    // About a fifth of full opacity (48 of 255), so the text stays readable.
    tint.setAlpha(48);
    format.setBackground(tint);
    return format;
}

}  // namespace korvat::ui
