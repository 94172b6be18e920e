#pragma once
// The Replace preview: every entry the replacement would change (table, key,
// the text before and after, the change marked), each with a check box, all
// checked at first. "Replace" takes the checked ones.

#include <QDialog>
#include <vector>

#include "workspace/find_commands.h"

class QLabel;
class QTreeWidget;

namespace korvat {

class ReplacePreviewDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ReplacePreviewDialog(QWidget* parent);

    // Shows the hits modally; the hits chosen, or nullopt for Cancel.
    std::optional<std::vector<bool>> Choose(const ReplacePreview& preview);

  private:
    QLabel* summary_;
    QTreeWidget* list_;
};

}  // namespace korvat
