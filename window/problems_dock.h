#pragma once
// View -> Problems: the findings of the open file against the original,
// grouped by kind with their counts, in a panel docked below the lists.
// Double-clicking a finding asks for its entry (entryChosen). The panel
// follows the workspace: Follow() after every command works the list out
// again when the workspace moved; spelling comes in from the background
// worker with its progress shown under the list.

#include <QDockWidget>
#include <QTimer>

#include "window/spelling_support.h"
#include "workspace/problem_list.h"

class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvat {

class ProblemsDock : public QDockWidget {
    Q_OBJECT
  public:
    ProblemsDock(const Workspace& work, SpellingSupport& spelling, QWidget* parent);

    // Works the list out again when it no longer shows the workspace, or
    // when `force` (the dictionary learned a word). Nothing while hidden.
    void Follow(bool force = false);

  signals:
    void entryChosen(int tableRow, int entryRow);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Fill();
    void PollSpelling();
    void ShowProgress();
    void ItemActivated(QTreeWidgetItem* item);

    const Workspace& work_;
    SpellingSupport& spelling_;
    ProblemList list_;
    QTreeWidget* tree_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QTimer poll_;
};

}  // namespace korvat
