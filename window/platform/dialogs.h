#pragma once
// Every modal interaction of the editor goes through this one interface: the
// real program shows Qt's message boxes and file dialogs; window tests install
// a scripted implementation that answers from a queue and records every
// message, so the real windows can be driven without a person.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

class QWidget;

namespace korvat::ui {

// A file dialog as the window describes it. The filter is written as
// "description|pattern" pairs separated by '|'; there is never a default
// extension and never a question before overwriting.
struct FileDialogRequest {
    QString Filter;
    QString FileName;              // proposed name in the name box, may be empty
    std::filesystem::path Folder;  // where the dialog starts; empty: the system's choice
};

inline FileDialogRequest StartingIn(FileDialogRequest dialog, std::filesystem::path folder) {
    dialog.Folder = std::move(folder);
    return dialog;
}

enum class Answer { Yes, No, Cancel };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual void Message(QWidget* parent, const QString& text) = 0;  // plain box
    virtual void Warning(QWidget* parent, const QString& text) = 0;
    virtual void Error(QWidget* parent, const QString& text) = 0;
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;  // true: Yes
    // Yes, No and Cancel; closing the box is Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // A question with buttons of its own, captioned `buttons`; the index of
    // the one chosen. Button `safe` is the default, so that Enter never
    // takes the step that may lose work, and closing the box chooses it too.
    virtual int Choose(QWidget* parent, const QString& text, const QStringList& buttons,
                       int safe) = 0;
    // A plain box with a scrollable list of lines under its text.
    virtual void Report(QWidget* parent, const QString& text, const QStringList& lines) = 0;

    // The chosen path, or nullopt when the dialog was cancelled.
    virtual std::optional<std::filesystem::path> OpenFile(QWidget* parent,
                                                          const FileDialogRequest& dialog) = 0;
    virtual std::optional<std::filesystem::path> SaveFile(QWidget* parent,
                                                          const FileDialogRequest& dialog) = 0;
};

}  // namespace korvat::ui
