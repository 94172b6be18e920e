#pragma once
// A dialogs seam for window tests: answers questions and file dialogs from a
// queue prepared by the test, records every box shown, and fails the test
// when a dialog is asked for that the test did not prepare.

#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "window/platform/dialogs.h"

namespace korvat::testing {

enum class DialogKind { Message, Warning, Error, Question, OpenFile, SaveFile, Report };

// A question with buttons of its own, or a report's list, as it was shown.
struct ShownChoice {
    QString Text;
    QStringList Buttons;  // a question's buttons, or a report's lines
    int Safe = -1;        // the default button; -1 for a report
};

struct ShownDialog {
    DialogKind Kind;
    QString Text;                  // message text, or the file dialog's filter
    QString FileName;              // file dialogs: the proposed name
    std::filesystem::path Folder;  // file dialogs: where they start
};

class ScriptedDialogs final : public ui::Dialogs {
  public:
    ~ScriptedDialogs() override;

    void AnswerQuestion(bool yes);
    void AnswerYesNoCancel(ui::Answer answer);
    // A question with buttons of its own: the button so captioned is chosen.
    void AnswerChoice(const QString& button);
    // nullopt: the user cancels.
    void AnswerOpenFile(std::optional<std::filesystem::path> path);
    void AnswerSaveFile(std::optional<std::filesystem::path> path);

    const std::vector<ShownDialog>& Shown() const { return shown_; }
    // The texts of the boxes of one kind, in the order shown.
    QStringList Texts(DialogKind kind) const;
    // The questions with buttons of their own and the reports, in order.
    const std::vector<ShownChoice>& Choices() const { return choices_; }
    const std::vector<ShownChoice>& Reports() const { return reports_; }
    void ClearShown() {
        shown_.clear();
        choices_.clear();
        reports_.clear();
    }
    bool AllAnswersUsed() const { return answers_.empty(); }

    void Message(QWidget* parent, const QString& text) override;
    void Warning(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    ui::Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons, int safe) override;
    void Report(QWidget* parent, const QString& text, const QStringList& lines) override;
    std::optional<std::filesystem::path> OpenFile(QWidget* parent,
                                                  const ui::FileDialogRequest& dialog) override;
    std::optional<std::filesystem::path> SaveFile(QWidget* parent,
                                                  const ui::FileDialogRequest& dialog) override;

  private:
    struct Answer {
        DialogKind Kind;
        bool Yes = false;
        ui::Answer Choice = ui::Answer::Cancel;
        std::optional<std::filesystem::path> Path;
        QString Button = {};
    };
    std::optional<Answer> Take(DialogKind kind);

    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    std::vector<ShownChoice> choices_;
    std::vector<ShownChoice> reports_;
};

}  // namespace korvat::testing
