#pragma once
// The dialogs seam shown with Qt's own message boxes and file dialogs.

#include "window/platform/dialogs.h"

namespace korvat::ui {

class QtDialogs final : public Dialogs {
  public:
    void Message(QWidget* parent, const QString& text) override;
    void Warning(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons, int safe) override;
    void Report(QWidget* parent, const QString& text, const QStringList& lines) override;
    std::optional<std::filesystem::path> OpenFile(QWidget* parent,
                                                  const FileDialogRequest& dialog) override;
    std::optional<std::filesystem::path> SaveFile(QWidget* parent,
                                                  const FileDialogRequest& dialog) override;
};

// "GXT(SA/IV)|*.gxt" -> "GXT(SA/IV) (*.gxt)", one Qt filter per pair.
QString QtFilter(const QString& filter);

// The filters a file dialog offers: the window's, then every file ("All
// files (*.*)"; the pattern is "*" outside Windows, where "*.*" would need a dot).
QString DialogFilters(const QString& filter);

// Where a file dialog starts: the proposed name in the dialog's folder.
QString StartPath(const FileDialogRequest& dialog);

}  // namespace korvat::ui
