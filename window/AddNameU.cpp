/*
 * Builds the modal dialog and passes the typed text on, unchecked and untrimmed, through
 * addRequested; whoever receives the signal decides about the entry.
 */
#include "window/AddNameU.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/command_guard.h"

namespace korvat {

TAddNameF::TAddNameF(ui::Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("AddNameF"));
    setWindowTitle(QStringLiteral("Add Name"));
    setModal(true);

    AddNameText = new QLineEdit(QStringLiteral("AddNameText"), this);
    AddNameText->setObjectName(QStringLiteral("AddNameText"));
    AddBtn1 = new QPushButton(QStringLiteral("Add"), this);
    AddBtn1->setObjectName(QStringLiteral("AddBtn1"));
    // Lets Enter in the text field press Add.
    AddBtn1->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Exit"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBtn1);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddNameText);
    layout->addLayout(buttons);

    // Directly connected receivers of addRequested run before the emit returns, and so inside this
    // guard.
    connect(AddBtn1, &QPushButton::clicked, this,
            [this] { ui::RunGuarded(this, dialogs_, [this] { AddBtn1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &TAddNameF::BitBtn1Click);
}

void TAddNameF::AddBtn1Click() { emit addRequested(AddNameText->text()); }

// Closing only hides the dialog, as delete-on-close is not set here; the object can be shown
// again.
void TAddNameF::BitBtn1Click() { close(); }

}  // namespace korvat
