#pragma once
// Config -> Checks: a box per kind of finding and the rules file of the
// length check. It shows the workspace's settings when opened and hands what
// the user chose over with `chosen` on OK; the main window gives it to the
// workspace.

#include <QDialog>
#include <vector>

#include "window/platform/dialogs.h"
#include "workspace/check_settings.h"

class QCheckBox;
class QLineEdit;

namespace korvat {

class ChecksDialog : public QDialog {
    Q_OBJECT
  public:
    ChecksDialog(ui::Dialogs& dialogs, QWidget* parent);

    // Shows the dialog with these settings, without waiting.
    void Open(const CheckSettings& settings);

  signals:
    void chosen(const korvat::CheckSettings& settings);

  private:
    void Browse();
    CheckSettings Chosen() const;

    ui::Dialogs& dialogs_;
    std::vector<QCheckBox*> boxes_;  // in the kinds' order
    QLineEdit* rules_ = nullptr;
};

}  // namespace korvat
