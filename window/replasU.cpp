#include "window/command_guard.h"
#include "window/replasU.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/display_rows.h"
#include "document/text_search.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"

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

// The main window follows the changes while they are made, but repaints at
// most this often: refilling the entry list for every change would take
// minutes on a big file.
constexpr int kFollowIntervalMs = 50;

}  // namespace

TreplasF::TreplasF(TmainF* mainF) : QDialog(mainF), mainF_(mainF) {
    setObjectName(QStringLiteral("replasF"));
    setWindowTitle(QStringLiteral("Replace"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Label1 = BoldLabel(QStringLiteral("Text to Find:"), "Label1", this);
    Label2 = BoldLabel(QStringLiteral("Replace with:"), "Label2", this);
    Label3 = BoldLabel(QStringLiteral("Заменить слово в строках выбранной таблицы"), "Label3", this);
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
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(ReplaBTN, &QPushButton::clicked, this,
            [this] { ui::RunGuarded(this, mainF_->Dialogs(), [this] { ReplaBTNClick(); }); });
    connect(ExitBTN, &QPushButton::clicked, this, &TreplasF::ExitBTNClick);
}

void TreplasF::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    FormActivate();
}

void TreplasF::FormActivate() {
    FindEdit->clear();
    RepEdit->clear();
    ReplaBTN->setEnabled(true);
    ExitBTN->setEnabled(true);
    ReplaceCount = 0;
}

void TreplasF::ExitBTNClick() { close(); }

void TreplasF::ReplaBTNClick() {
    if (FindEdit->text().isEmpty() || mainF_->CurrentFile.isEmpty()) return;
    ReplaBTN->setEnabled(false);
    ExitBTN->setEnabled(false);
    const std::string find = ui::QStringToBytes(FindEdit->text());
    const std::string replacement = ui::QStringToBytes(RepEdit->text());

    QElapsedTimer sinceShown;
    sinceShown.start();
    const auto follow = [this, &sinceShown](const EntryRef& changed) {
        if (sinceShown.elapsed() < kFollowIntervalMs) return;
        ShowChangedEntry(changed);
        sinceShown.restart();
    };
    const ReplaceRun run = ReplaceInTables(TheDocument(), mainF_->ListBox1->ItemIndex(), find,
                                           replacement, mainF_->CurrentTextSettings(), follow);
    ReplaceCount = static_cast<int>(run.Changed.size());
    if (ReplaceCount > 0) ShowChangedEntry(run.Changed.back());

    mainF_->Dialogs().Message(this, QString::fromUtf8(ReplaceReport(run)));
    if (mainF_->KeyNamesActive)
        mainF_->Edit1->setText(mainF_->ListBox2->Row(mainF_->ListBox2->ItemIndex()));

    ReplaBTN->setEnabled(true);
    ExitBTN->setEnabled(true);
    FindEdit->clear();
    RepEdit->clear();
    ReplaceCount = 0;
    close();
}

void TreplasF::ShowChangedEntry(const EntryRef& changed) {
    mainF_->ListBox1->SetItemIndex(changed.Table);
    mainF_->ListBox1Click();
    const TTable& table = TheDocument().Tables[changed.Table];
    mainF_->ListBox2->SetItemIndex(DisplayRowOfKey(table, changed.Key));
    mainF_->ListBox2Click();
}

}  // namespace korvat
