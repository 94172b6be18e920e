#pragma once
// File > Earlier Versions: the versions kept of one file, newest first, each
// with the date and time it was kept and its size. "Open" (or a double
// click) chooses the selected one. Made for one showing.

#include <QDialog>
#include <QString>
#include <vector>

#include "workspace/earlier_versions.h"

class QTreeWidget;
class QPushButton;

namespace korvat {

class EarlierVersionsDialog : public QDialog {
    Q_OBJECT
  public:
    EarlierVersionsDialog(const QString& fileName, const std::vector<EarlierVersion>& versions,
                          QWidget* parent);
    // The row chosen by Open, -1 while none is.
    int Chosen() const { return chosen_; }

  private:
    void OpenSelected();

    QTreeWidget* VersionList = nullptr;
    QPushButton* OpenVersion = nullptr;
    int chosen_ = -1;
};

// "12,345 bytes".
QString SizeText(std::uint64_t bytes);

}  // namespace korvat
