/*
 * Runs the modal replace dialog, from the two texts typed in to the report at the end. Execute
 * stores the start table, and each showing empties the fields. Replace All with the default
 * options and scope goes straight to the workspace and emits a signal for the entries it changes;
 * with others it works out the hits first and applies them as one list. A run that is carried out
 * ends in EndRun, which reports it and closes the dialog.
 */
#include "window/replasU.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/command_guard.h"
#include "window/find_options_box.h"
#include "window/platform/cp1251_text.h"
#include "window/storable_prompt.h"

namespace korvat {

namespace {

QLabel* BoldLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TreplasF::TreplasF(Workspace& work, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), work_(work), dialogs_(dialogs) {
    setObjectName(QStringLiteral("replasF"));
    setWindowTitle(QStringLiteral("Replace"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = BoldLabel(QStringLiteral("Text to Find:"), "Label1", this);
    Label2 = BoldLabel(QStringLiteral("Replace with:"), "Label2", this);
    Label3 =
        BoldLabel(QStringLiteral("Заменить слово в строках выбранной таблицы"), "Label3", this);
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    RepEdit = new QLineEdit(this);
    RepEdit->setObjectName(QStringLiteral("RepEdit"));
    ReplaBTN = new QPushButton(QStringLiteral("Replace All"), this);
    ReplaBTN->setObjectName(QStringLiteral("ReplaBTN"));
    ExitBTN = new QPushButton(QStringLiteral("Exit"), this);
    ExitBTN->setObjectName(QStringLiteral("ExitBTN"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(RepEdit, 1, 1);
    grid->addWidget(Label3, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReplaBTN);
    buttons->addWidget(ExitBTN);
    grid->addLayout(buttons, 5, 0, 1, 2);
    AddOptions(grid);
    // PreviewBTN exists only after AddOptions, so this cannot move above it. Index 0 is the
    // stretch, so index 1 gives the order Preview, Replace All, Exit.
    buttons->insertWidget(1, PreviewBTN);

    connect(ReplaBTN, &QPushButton::clicked, this,
            [this] { ui::RunGuarded(this, dialogs_, [this] { ReplaBTNClick(); }); });
    connect(ExitBTN, &QPushButton::clicked, this, &TreplasF::ExitBTNClick);
}

void TreplasF::Execute(int startTable) {
    // Must be set before exec(), which returns only when the dialog is closed; the button handlers
    // read it in between.
    start_table_ = startTable;
    exec();
}

void TreplasF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the dialog on its parent. With the parent's centre at (500, 400) and a dialog of 300
    // x 200, whose own centre is (149, 99), the dialog moves to (351, 301).
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    FormActivate();
}

void TreplasF::FormActivate() {
    FindEdit->clear();
    RepEdit->clear();
    // EndRun enables the buttons as well; doing it here means a new showing has working buttons
    // however the last run ended.
    ReplaBTN->setEnabled(true);
    ExitBTN->setEnabled(true);
    ReplaceCount = 0;
    // Qt would give the focus back to whatever had it when the dialog last
    // closed (the Replace All button, after a run).
    FindEdit->setFocus(Qt::OtherFocusReason);
}

void TreplasF::ExitBTNClick() { close(); }

std::optional<std::string> TreplasF::ConfirmedReplacement() {
    // Back leaves the dialog open with both texts, to change the replacement.
    return ConfirmStoring(dialogs_, this, work_,
                          QuestionBeforeReplacing(work_, ui::QStringToBytes(RepEdit->text()),
                                                  CharactersWithoutByte(RepEdit->text())),
                          ui::QStringToBytes(RepEdit->text()));
}

void TreplasF::ReplaBTNClick() {
    // Without a text to find or an open file the click does nothing, and the user is not asked
    // about the replacement in vain.
    if (FindEdit->text().isEmpty() || !work_.HasFile()) return;
    const std::optional<std::string> replacement = ConfirmedReplacement();
    if (!replacement) return;
    // A single difference is enough: choosing "The whole file" with all find options at their
    // defaults already leaves the direct way below.
    if (Options->Options() != FindOptions{} || Scope() != ReplaceScope::ToLastTable) {
        ReplaceAllWithOptions(*replacement);
        return;
    }
    ReplaBTN->setEnabled(false);
    ExitBTN->setEnabled(false);
    // The callback passes changed entries on as entryReplaced while the run is still going, so the
    // window can follow it.
    const ReplaceRun run =
        work_.ReplaceAll(start_table_, ui::QStringToBytes(FindEdit->text()), *replacement,
                         [this](const EntryRef& changed) { emit entryReplaced(changed); });
    EndRun(run);
}

void TreplasF::EndRun(const ReplaceRun& run) {
    // back() needs a non-empty list, so a run without changes emits nothing here. The signal goes
    // out before the report, so the window can already show the last change when the report
    // appears.
    if (!run.Changed.empty()) emit lastEntryReplaced(run.Changed.back());
    ReplaceCount = static_cast<int>(run.Changed.size());
    dialogs_.Message(this, QString::fromUtf8(ReplaceReport(run)));
    emit reportShown();

    ReplaBTN->setEnabled(true);
    ExitBTN->setEnabled(true);
    FindEdit->clear();
    RepEdit->clear();
    ReplaceCount = 0;
    close();
}

}  // namespace korvat
