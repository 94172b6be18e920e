#pragma once
// View -> Statistics: per table, the entries, those translated, needing
// review and untranslated, and the words and characters of the original
// still to translate, in a table sorted by any column, with the total below;
// Copy (or Ctrl+C) puts it on the clipboard as tab-separated text.

#include <QDialog>

#include "workspace/workspace.h"

class QLabel;
class QTableWidget;

namespace korvat {

class StatisticsDialog : public QDialog {
    Q_OBJECT
  public:
    StatisticsDialog(const Workspace& work, QWidget* parent);

    // Counts the open file again and shows the dialog.
    void ShowCounts();
    // The table as the clipboard receives it: a header, the rows in the
    // order shown, the total.
    QString AsText() const;

  private:
    const Workspace& work_;
    QTableWidget* table_ = nullptr;
    QLabel* total_ = nullptr;
    QString total_line_;
};

}  // namespace korvat
