/*
 * Runs a modeless search prompt that never searches itself: a press of Find Next or Find All only
 * emits a signal, and the receiver reads the text and options back from the dialog. Both buttons
 * follow the field's text. Cancel, Escape, the close box and CloseDialog meet in done(), which
 * reports the closing. EnableOptions rearranges the layout the constructor built, so the two must
 * change together.
 */
#include "window/find_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/find_options_box.h"

namespace korvat {

FindDialog::FindDialog(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent),
      findEdit_(new QLineEdit(this)),
      findNext_(new QPushButton(QStringLiteral("Find Next"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    findEdit_->setObjectName(QStringLiteral("FindText"));
    findEdit_->setMaxLength(kMaxFindText);
    findNext_->setObjectName(QStringLiteral("FindNext"));
    findNext_->setDefault(true);
    // The field starts empty and textChanged fires only on a change, so the disabled state has to
    // be set by hand here.
    findNext_->setEnabled(false);
    cancel_->setObjectName(QStringLiteral("Cancel"));

    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    label->setBuddy(findEdit_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(findEdit_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findNext_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);

    // Like the system's find dialog, Find Next is only offered for a text.
    connect(findEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findNext_->setEnabled(!text.isEmpty()); });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::find);
    connect(cancel_, &QPushButton::clicked, this, &FindDialog::CloseDialog);
}

QString FindDialog::FindText() const { return findEdit_->text(); }

void FindDialog::EnableOptions() {
    // A second call would add another options box and button, so it does nothing.
    if (options_ != nullptr) return;
    options_ = new FindOptionsBox(true, this);
    auto* findAll = new QPushButton(QStringLiteral("Find &All"), this);
    findAll->setObjectName(QStringLiteral("FindAll"));
    // The field may already hold text, for which no textChanged will come.
    findAll->setEnabled(!findEdit_->text().isEmpty());
    connect(findEdit_, &QLineEdit::textChanged, findAll,
            [findAll](const QString& text) { findAll->setEnabled(!text.isEmpty()); });
    connect(findAll, &QPushButton::clicked, this, &FindDialog::findAll);
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    auto* row = static_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    auto* column = new QVBoxLayout;
    // The row must leave its old layout before the column can adopt it. Back at index 0, the
    // column leaves the buttons at index 1, where the last line looks for them; Find All then
    // lands between Find Next and Cancel.
    layout->removeItem(row);
    column->addLayout(row);
    column->addWidget(options_);
    column->addStretch();
    layout->insertLayout(0, column, 1);
    static_cast<QVBoxLayout*>(layout->itemAt(1)->layout())->insertWidget(1, findAll);
}

FindOptions FindDialog::Options() const { return options_ ? options_->Options() : FindOptions{}; }

void FindDialog::SetFindText(const QString& text) { findEdit_->setText(text); }

void FindDialog::Execute() {
    show();
    raise();
    activateWindow();
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void FindDialog::CloseDialog() { reject(); }

void FindDialog::done(int result) {
    // Read before the base class hides the dialog; a dialog that was already hidden emits no
    // closed().
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible) emit closed();
}

}  // namespace korvat
