/*
 * Shows an entry's earlier English with its changed words highlighted, above an editable note.
 * Show loads both and then places the panel again, because its height depends on whether the
 * earlier text is present. The note last loaded or reported is kept in shown_note_, which is how
 * an edit is told from a mere visit. Highlighting turns byte offsets into box positions first, as
 * line breaks may take two bytes but count once in the box.
 */
#include "window/entry_state_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "window/platform/cp1251_text.h"

namespace korvat::ui {

namespace {

constexpr int kCaptionHeight = 15;
constexpr int kEarlierHeight = 80;
constexpr int kNoteHeight = 21;
const QColor kChangedWords(0xFF, 0xE0, 0x80);

// Where each byte of a text stands in a box that shows it: a CR LF pair,
// a lone CR and a lone LF are each one line break there.
std::vector<int> BoxPositions(std::string_view bytes) {
    // One more slot than there are bytes, so that a word ending at the end of the text has a
    // position too.
    std::vector<int> positions(bytes.size() + 1, 0);
    int at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        positions[i] = at;
        // Each byte counts as one character, except a CR followed by LF, which shares its position
        // with that LF. The bytes a, CR, LF, b stand at 0, 1, 1, 2, and the end is 3.
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) ++at;
    }
    positions[bytes.size()] = at;
    return positions;
}

}  // namespace

// The box must already show these same bytes, or the positions would not fit its document.
void MarkChangedWords(QPlainTextEdit& box, std::string_view bytes,
                      const std::vector<WordSpan>& words) {
    QList<QTextEdit::ExtraSelection> marks;
    const std::vector<int> positions = BoxPositions(bytes);
    for (const WordSpan& word : words) {
        // A span reaching past the text would index beyond the positions, so it is left out.
        if (word.Start + word.Length > bytes.size()) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(box.document());
        mark.cursor.setPosition(positions[word.Start]);
        mark.cursor.setPosition(positions[word.Start + word.Length], QTextCursor::KeepAnchor);
        mark.format.setBackground(kChangedWords);
        marks.push_back(mark);
    }
    // Replaces the earlier marks as a whole, so an empty list of words clears them. The document
    // itself is not changed.
    box.setExtraSelections(marks);
}

EntryStatePanel::EntryStatePanel(QWidget* parent)
    : QWidget(parent),
      earlier_caption_(new QLabel(QStringLiteral("Earlier English:"), this)),
      earlier_(new QPlainTextEdit(this)),
      note_caption_(new QLabel(QStringLiteral("Note:"), this)),
      note_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("StatePanel"));
    earlier_->setObjectName(QStringLiteral("EarlierEnglish"));
    earlier_->setReadOnly(true);
    earlier_->setLineWrapMode(QPlainTextEdit::NoWrap);
    note_->setObjectName(QStringLiteral("NoteEdit"));
    note_->setToolTip(QStringLiteral("A note on this entry, kept in the project file"));
    const auto edited = [this] {
        // Editing counts as finished on Enter and again on loss of focus; without this check one
        // change could be reported twice.
        if (note_->text() == shown_note_) return;
        shown_note_ = note_->text();
        emit NoteEdited(shown_note_);
    };
    connect(note_, &QLineEdit::editingFinished, this, edited);
}

void EntryStatePanel::SetTextFont(const QFont& font) { earlier_->setFont(font); }

void EntryStatePanel::Show(const EntryStatus& status) {
    const bool earlier = status.Earlier.has_value();
    earlier_caption_->setVisible(earlier);
    earlier_->setVisible(earlier);
    if (earlier) {
        // The text goes in before the marks, whose cursors are placed in the new document.
        SetTextBoxBytes(*earlier_, *status.Earlier);
        MarkChangedWords(*earlier_, *status.Earlier, status.Changed.Before);
    } else {
        earlier_->clear();
    }
    // Set together with the box, so that leaving a freshly loaded note untouched reports nothing.
    shown_note_ = BytesToQString(status.Note);
    note_->setText(shown_note_);
    note_->setEnabled(status.Found);
    Place(x(), y(), width());
}

int EntryStatePanel::WantedHeight() const {
    const int note = kNoteHeight + 2;
    // isVisibleTo answers for the panel as if it were shown, so the height is right even while it
    // is hidden. The result is 15 + 80 + 2 + 23 = 120 with the earlier text and 23 without.
    return earlier_->isVisibleTo(this) ? kCaptionHeight + kEarlierHeight + 2 + note : note;
}

// The offsets here must add up to WantedHeight: with the earlier text the note starts at 97 and
// ends at 118, leaving 2 spare.
void EntryStatePanel::Place(int x, int y, int width) {
    setGeometry(x, y, width, WantedHeight());
    int top = 0;
    if (earlier_->isVisibleTo(this)) {
        earlier_caption_->setGeometry(0, top, width, kCaptionHeight);
        top += kCaptionHeight;
        earlier_->setGeometry(0, top, width, kEarlierHeight);
        top += kEarlierHeight + 2;
    }
    note_caption_->setGeometry(0, top + 2, 36, kNoteHeight - 4);
    // A panel narrower than the 38 reserved for the caption gives a width of zero, not a negative
    // one.
    note_->setGeometry(38, top, std::max(0, width - 38), kNoteHeight);
}

}  // namespace korvat::ui
