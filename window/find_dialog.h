#pragma once
// A small modeless find dialog: a text field with Find Next and Cancel. The
// typed text stays in the object after the dialog closes (up to 255
// characters), so a later "Find Next" can repeat the search without it.

#include <QDialog>
#include <QString>

#include "workspace/find_commands.h"

class QLineEdit;
class QPushButton;

namespace korvat {

class FindOptionsBox;

class FindDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kMaxFindText = 255;

    FindDialog(const QString& objectName, const QString& title, QWidget* parent);

    QString FindText() const;
    // Adds the find options and a "Find All" button (Find String has them,
    // Find Name does not).
    void EnableOptions();
    // All off without the options.
    FindOptions Options() const;
    void SetFindText(const QString& text);

    // Shows the dialog without blocking and brings it to the front.
    void Execute();
    // Closes it as Cancel does; `closed` follows.
    void CloseDialog();
    // Every way of closing ends here.
    void done(int result) override;

    QLineEdit* FindEdit() const { return findEdit_; }
    QPushButton* FindNextButton() const { return findNext_; }
    QPushButton* CancelButton() const { return cancel_; }

  signals:
    void find();     // Find Next was pressed (or Enter in the field)
    void closed();   // the dialog closed: Cancel, Escape, its close box or CloseDialog
    void findAll();  // Find All was pressed

  private:
    QLineEdit* findEdit_;
    QPushButton* findNext_;
    QPushButton* cancel_;
    FindOptionsBox* options_ = nullptr;
};

}  // namespace korvat
