/*
 * Stands in for the real boxes while a window test runs. The test queues its answers first; when
 * the window then asks a question or opens a file dialog, the call is recorded and Take hands over
 * the front of the one queue. Answers must therefore be queued in the order the dialogs will
 * appear, across all kinds. Messages, warnings, errors and reports are recorded but use up no
 * answer. An unprepared dialog marks the test as failed and still returns No, a cancel or the
 * default button, so the run goes on.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace korvat::testing {
namespace {

const char* KindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::Message:
            return "message box";
        case DialogKind::Warning:
            return "warning box";
        case DialogKind::Error:
            return "error box";
        case DialogKind::Question:
            return "question";
        case DialogKind::OpenFile:
            return "open-file dialog";
        case DialogKind::SaveFile:
            return "save-file dialog";
        case DialogKind::Report:
            return "report";
    }
    return "dialog";
}

}  // namespace

ScriptedDialogs::~ScriptedDialogs() {
    // An answer left over means that a dialog the test counted on never appeared. Checking here
    // covers a test that does not look at AllAnswersUsed itself.
    EXPECT_TRUE(answers_.empty()) << answers_.size()
                                  << " prepared dialog answer(s) never asked for";
}

void ScriptedDialogs::AnswerQuestion(bool yes) {
    // Fills both the flag and the choice, so the same answer serves AskYesNo and AskYesNoCancel.
    answers_.push_back({DialogKind::Question, yes, yes ? ui::Answer::Yes : ui::Answer::No, {}});
}

void ScriptedDialogs::AnswerYesNoCancel(ui::Answer answer) {
    // Meant for AskYesNoCancel: the flag that AskYesNo reads stays false whatever the choice.
    answers_.push_back({DialogKind::Question, false, answer, {}});
}

void ScriptedDialogs::AnswerChoice(const QString& button) {
    answers_.push_back({DialogKind::Question, false, ui::Answer::Cancel, {}, button});
}

void ScriptedDialogs::AnswerOpenFile(std::optional<std::filesystem::path> path) {
    answers_.push_back({DialogKind::OpenFile, false, ui::Answer::Cancel, std::move(path)});
}

void ScriptedDialogs::AnswerSaveFile(std::optional<std::filesystem::path> path) {
    answers_.push_back({DialogKind::SaveFile, false, ui::Answer::Cancel, std::move(path)});
}

QStringList ScriptedDialogs::Texts(DialogKind kind) const {
    QStringList texts;
    for (const auto& shown : shown_)
        if (shown.Kind == kind) texts << shown.Text;
    return texts;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Take(DialogKind kind) {
    // Only the front is compared, and a mismatch leaves the queue as it was. With an open-file
    // answer before a question answer, asking the question first fails, although its answer is
    // second in line.
    if (answers_.empty() || answers_.front().Kind != kind) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << " without a prepared answer";
        return std::nullopt;
    }
    // Copied before the pop, which destroys the element that front() refers to.
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedDialogs::Message(QWidget*, const QString& text) {
    shown_.push_back({DialogKind::Message, text, {}, {}});
}

void ScriptedDialogs::Warning(QWidget*, const QString& text) {
    shown_.push_back({DialogKind::Warning, text, {}, {}});
}

void ScriptedDialogs::Error(QWidget*, const QString& text) {
    shown_.push_back({DialogKind::Error, text, {}, {}});
}

bool ScriptedDialogs::AskYesNo(QWidget*, const QString& text) {
    // Recorded before the answer is taken, so even an unprepared question can be found in Shown().
    shown_.push_back({DialogKind::Question, text, {}, {}});
    const auto answer = Take(DialogKind::Question);
    return answer && answer->Yes;
}

ui::Answer ScriptedDialogs::AskYesNoCancel(QWidget*, const QString& text) {
    shown_.push_back({DialogKind::Question, text, {}, {}});
    const auto answer = Take(DialogKind::Question);
    return answer ? answer->Choice : ui::Answer::Cancel;
}

int ScriptedDialogs::Choose(QWidget*, const QString& text, const QStringList& buttons, int safe) {
    shown_.push_back({DialogKind::Question, text, {}, {}});
    choices_.push_back({text, buttons, safe});
    const auto answer = Take(DialogKind::Question);
    if (!answer) return safe;
    // The caption must match exactly; its position is the result, so the second of three buttons
    // returns 1.
    const auto chosen = buttons.indexOf(answer->Button);
    if (chosen < 0) {
        ADD_FAILURE() << "no button " << answer->Button.toStdString() << " in the question";
        return safe;
    }
    return static_cast<int>(chosen);
}

void ScriptedDialogs::Report(QWidget*, const QString& text, const QStringList& lines) {
    shown_.push_back({DialogKind::Report, text, {}, {}});
    reports_.push_back({text, lines, -1});
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFile(
    QWidget*, const ui::FileDialogRequest& dialog) {
    shown_.push_back({DialogKind::OpenFile, dialog.Filter, dialog.FileName, dialog.Folder});
    const auto answer = Take(DialogKind::OpenFile);
    // A prepared cancel and a missing answer both return nullopt; only the failure added by Take
    // tells them apart.
    return answer ? answer->Path : std::nullopt;
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveFile(
    QWidget*, const ui::FileDialogRequest& dialog) {
    shown_.push_back({DialogKind::SaveFile, dialog.Filter, dialog.FileName, dialog.Folder});
    const auto answer = Take(DialogKind::SaveFile);
    return answer ? answer->Path : std::nullopt;
}

}  // namespace korvat::testing
