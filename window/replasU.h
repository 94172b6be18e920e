#pragma once
// The replace dialog: replaces a string by another in the entry texts of the
// tables from the selected one to the last. Created once at start-up, hidden,
// shown modally and kept for the whole run.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvat {

class TmainF;

class TreplasF : public QDialog {
    Q_OBJECT
  public:
    explicit TreplasF(TmainF* mainF);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* FindEdit;
    QLineEdit* RepEdit;
    QPushButton* ReplaBTN;
    QPushButton* ExitBTN;

    int ReplaceCount = 0;  // entries changed by the current run

    void FormActivate();
    void ReplaBTNClick();
    void ExitBTNClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TmainF* mainF_;
};

}  // namespace korvat
