#pragma once
// Under the original pane: the English an entry that needs review was
// translated against, its changed words marked, and the entry's note. The
// panel shows what it is given and tells the main window when the note was
// edited; it changes nothing itself.

#include <QWidget>
#include <string_view>
#include <vector>

#include "workspace/entry_status.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korvat::ui {

// Marks words of a text box holding `bytes` (as SetTextBoxBytes put them
// there) with the background of changed words; no spans: no marks.
void MarkChangedWords(QPlainTextEdit& box, std::string_view bytes,
                      const std::vector<WordSpan>& words);

class EntryStatePanel : public QWidget {
    Q_OBJECT

  public:
    explicit EntryStatePanel(QWidget* parent);

    // The earlier English in the font the pane shows the original in.
    void SetTextFont(const QFont& font);
    // Shows an entry's state; its note box takes the note without a signal.
    void Show(const EntryStatus& status);
    // The height the panel needs for what it shows.
    int WantedHeight() const;
    // Lays the parts out within `width` (the pane's).
    void Place(int x, int y, int width);

  signals:
    // The note box was left or Enter pressed with another text (screen bytes).
    void NoteEdited(const QString& note);

  private:
    QLabel* earlier_caption_;
    QPlainTextEdit* earlier_;  // EarlierEnglish
    QLabel* note_caption_;
    QLineEdit* note_;  // NoteEdit
    QString shown_note_;
};

}  // namespace korvat::ui
