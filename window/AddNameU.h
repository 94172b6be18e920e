#pragma once
// The add-entry dialog: a key name typed here becomes a new entry of the
// selected table. Created once at start-up, hidden, shown modally and kept for
// the whole run; the typed name stays from one use to the next.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace korvat {

class TmainF;

class TAddNameF : public QDialog {
    Q_OBJECT
  public:
    explicit TAddNameF(TmainF* mainF);

    QLineEdit* AddNameText;
    QPushButton* AddBtn1;
    QPushButton* BitBtn1;

    void AddBtn1Click();
    void BitBtn1Click();

  private:
    TmainF* mainF_;
};

}  // namespace korvat
