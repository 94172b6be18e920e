#pragma once
// The add-entry dialog: a key name typed here becomes a new entry of the
// selected table. Created once at start-up, hidden, shown modally and kept for
// the whole run; the typed name stays from one use to the next.

#include <QDialog>

#include "window/platform/dialogs.h"

class QLineEdit;
class QPushButton;

namespace korvat {

class TAddNameF : public QDialog {
    Q_OBJECT
  public:
    TAddNameF(ui::Dialogs& dialogs, QWidget* parent);

  signals:
    // Add was pressed: the window adds the entry and closes the dialog when
    // it was added; a refused name leaves it open for another try.
    void addRequested(const QString& typed);

  private:
    QLineEdit* AddNameText;
    QPushButton* AddBtn1;
    QPushButton* BitBtn1;

    void AddBtn1Click();
    void BitBtn1Click();

    ui::Dialogs& dialogs_;
};

}  // namespace korvat
