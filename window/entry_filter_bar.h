#pragma once
// The filter box above the entry list: the typed text, which text it looks
// in (translation, original, key name), the state (all, untranslated,
// needing review, with problems), the count "12 of 980", and "All tables", which lists the
// matching entries of the whole file in the results panel.

#include <QWidget>

#include "workspace/entry_filter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvat {

class EntryFilterBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRow = 21;
    static constexpr int kHeight = 4 * kRow;

    explicit EntryFilterBar(QWidget* parent);

    EntryFilter Filter() const;
    // "12 of 980"; empty when no filter is set.
    void ShowCount(int shown, int total);
    // Puts the caret in the text (Ctrl+L).
    void FocusText();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  signals:
    void changed();
    void allTablesRequested();

  private:
    QLineEdit* text_;
    QComboBox* field_;
    QComboBox* state_;
    QLabel* count_;
    QPushButton* allTables_;
};

}  // namespace korvat
