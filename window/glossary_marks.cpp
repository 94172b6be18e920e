/*
 * Underlines glossary terms in a text pane and answers the mouse with their tooltips. Mark turns
 * byte spans into cursor positions, keeping them with ready-made tips in marked_; the event filter
 * on the viewport looks them up through TipAt. Those positions are plain numbers that don't follow
 * edits, so Mark must run again after the text or the glossary changes.
 */
#include "window/glossary_marks.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include "window/platform/cp1251_text.h"

namespace korvat {

namespace {

// The pane holds each CR LF of the shown text as one line break.
int CursorPosition(const std::string& shown, std::size_t at) {
    // Each byte counts as one cursor position, less one for every CR LF that ends at or before
    // `at`. In "ab\r\ncd", byte 4 (the c) has one break before it and gives position 3.
    std::size_t breaks = 0;
    for (std::size_t i = 0; i + 1 < at && i + 1 < shown.size(); ++i)
        if (shown[i] == '\r' && shown[i + 1] == '\n') ++breaks;
    return static_cast<int>(at - breaks);
}

// Tags the selections made here, so that the next Mark can tell them from the pane's others.
constexpr int kGlossaryProperty = QTextFormat::UserProperty + 0x61;

bool IsGlossaryMark(const QTextCharFormat& format) {
    return format.boolProperty(kGlossaryProperty);
}

}  // namespace

GlossaryMarks::GlossaryMarks(QPlainTextEdit& pane)
    : QObject(&pane), pane_(pane), viewport_(pane.viewport()) {
    setObjectName(QStringLiteral("GlossaryMarks"));
    viewport_->installEventFilter(this);
}

void GlossaryMarks::Mark(const std::string& shown, const Glossary& glossary) {
    // Other marks of the pane (the words an update changed) stay; the
    // glossary's own are made again.
    QList<QTextEdit::ExtraSelection> selections;
    // setExtraSelections replaces the whole list, so the others must be carried over.
    for (const QTextEdit::ExtraSelection& other : pane_.extraSelections())
        if (!IsGlossaryMark(other.format)) selections << other;
    // Cleared even for an empty glossary, or old tips would outlive their underlines.
    marked_.clear();
    if (!glossary.Empty()) {
        QTextCharFormat underline;
        underline.setProperty(kGlossaryProperty, true);
        underline.setFontUnderline(true);
        underline.setUnderlineStyle(QTextCharFormat::DashUnderline);
        underline.setUnderlineColor(QColor(0x1f, 0x5f, 0xbf));
        for (const TermAt& term : glossary.FindTerms(shown)) {
            const int start = CursorPosition(shown, term.Span.Start);
            const int end = CursorPosition(shown, term.Span.Start + term.Span.Length);
            marked_.push_back(
                {start, end, ui::BytesToQString(TermDescription(glossary.Terms()[term.Term]))});
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(pane_.document());
            selection.cursor.setPosition(start);
            selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
            selection.format = underline;
            selections << selection;
        }
    }
    pane_.setExtraSelections(selections);
}

QString GlossaryMarks::TipAt(int position) const {
    // The end is exclusive: a term from 3 to 7 answers for positions 3 to 6.
    for (const Marked& term : marked_)
        if (position >= term.Start && position < term.End) return term.Tip;
    return {};
}

bool GlossaryMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != viewport_)
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // cursorForPosition expects viewport coordinates, which pos() gives because the filter sits on
    // the viewport; showText needs global ones.
    const QString tip = TipAt(pane_.cursorForPosition(help->pos()).position());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport_);
    // The event is used up even without a tip, so the pane's own tooltip handling never sees it.
    return true;
}

}  // namespace korvat
