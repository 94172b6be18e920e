#pragma once
// The replace dialog: replaces a string by another in the entry texts of the
// tables from the selected one to the last. Created once at start-up, hidden,
// shown modally and kept for the whole run. The replacement is the
// workspace's; the window follows it through the dialog's signals.

#include <QDialog>
#include <vector>

#include "window/platform/dialogs.h"
#include "workspace/find_commands.h"
#include "workspace/workspace.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class QGridLayout;

namespace korvat {

class FindOptionsBox;
class ReplacePreviewDialog;

class TreplasF : public QDialog {
    Q_OBJECT
  public:
    TreplasF(Workspace& work, ui::Dialogs& dialogs, QWidget* parent);

    // Shows the dialog modally; Replace All starts at table `startTable`.
    void Execute(int startTable);

  signals:
    // Replace All changed an entry (the window may show it).
    void entryReplaced(const korvat::EntryRef& entry);
    // The run's last change, to be shown whatever was shown before it.
    void lastEntryReplaced(const korvat::EntryRef& entry);
    // The run's report was shown.
    void reportShown();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* FindEdit;
    QLineEdit* RepEdit;
    QPushButton* ReplaBTN;
    QPushButton* ExitBTN;
    // Beyond Replace All as it always was: the find options, which tables,
    // and a preview to choose the entries from (replace_options.cpp).
    FindOptionsBox* Options = nullptr;
    QComboBox* ScopeBox = nullptr;
    QPushButton* PreviewBTN = nullptr;
    ReplacePreviewDialog* Preview = nullptr;
    void AddOptions(QGridLayout* grid);
    ReplaceScope Scope() const;
    // Replace All under options or another scope: every hit, as one change.
    void ReplaceAllWithOptions(const std::string& replacement);
    // The replacement as it will be stored, asked about when storing would
    // alter it; nullopt when the user goes back.
    std::optional<std::string> ConfirmedReplacement();
    void PreviewBTNClick();
    // Applies the chosen hits as one change and reports as Replace All does.
    void ApplyChosen(const ReplacePreview& preview, const std::vector<bool>& chosen);
    // Reports the run, then empties the edits and closes the dialog.
    void EndRun(const ReplaceRun& run);

    int ReplaceCount = 0;  // entries changed by the current run

    void FormActivate();
    void ReplaBTNClick();
    void ExitBTNClick();

    Workspace& work_;
    ui::Dialogs& dialogs_;
    int start_table_ = 0;
};

}  // namespace korvat
