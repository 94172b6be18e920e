#pragma once
// The results panel, a tool window beside the editor: the entries that Find All or the
// filter's "All tables" found, one line each (table, key, text), until the
// next list replaces them. A double-click or Enter on a line asks the window
// to go to that entry.

#include <QWidget>
#include <vector>

#include "workspace/find_commands.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvat {

class ResultsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ResultsPanel(QWidget* parent);

    // Shows the rows under the title and brings the panel into view.
    void ShowRows(const QString& title, const std::vector<FoundRow>& rows);
    int Count() const;
    void Clear();

  signals:
    void chosen(const korvat::RowRef& row);

  private:
    void Choose(QTreeWidgetItem* item);

    QLabel* title_;
    QTreeWidget* list_;
    std::vector<RowRef> rows_;
};

}  // namespace korvat
