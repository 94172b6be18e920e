/*
 * Lists the given versions in a two-column tree and remembers the row the user picks. Rows are
 * added in the order of the vector, so the stored number is also an index into that vector, and
 * sorting the tree would break the match. The Open button and a double click both end in
 * OpenSelected, which stores the row before it accepts; Cancel leaves it at -1.
 */
#include "window/earlier_versions_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace korvat {

QString SizeText(std::uint64_t bytes) {
    QString digits = QString::number(bytes);
    // Works from the right so that earlier insertions do not shift later ones: 1234567 gets commas
    // at 4 and then 1, giving 1,234,567. Stopping at 0 keeps 123 free of a leading comma, and the
    // signed type lets shorter numbers start below zero.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral(" bytes");
}

EarlierVersionsDialog::EarlierVersionsDialog(const QString& fileName,
                                             const std::vector<EarlierVersion>& versions,
                                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("EarlierVersionsDialog"));
    setWindowTitle(QStringLiteral("Earlier Versions"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Earlier versions of %1, as they stood before a save:").arg(fileName), this);
    label->setWordWrap(true);
    layout->addWidget(label);

    VersionList = new QTreeWidget(this);
    VersionList->setObjectName(QStringLiteral("VersionList"));
    VersionList->setColumnCount(2);
    VersionList->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Size")});
    VersionList->setRootIsDecorated(false);
    VersionList->setUniformRowHeights(true);
    for (const EarlierVersion& version : versions) {
        // Naming the tree as parent appends the row at the end and gives the tree ownership.
        auto* row = new QTreeWidgetItem(VersionList);
        row->setText(0, QString::fromUtf8(version.When));
        row->setText(1, SizeText(version.Size));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    VersionList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    VersionList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A tree's header stretches its last column by default, which would take the spare width from
    // Date.
    VersionList->header()->setStretchLastSection(false);
    // Preselecting the first row lets Enter open it straight away. An empty list has no current
    // row.
    if (VersionList->topLevelItemCount() > 0)
        VersionList->setCurrentItem(VersionList->topLevelItem(0));
    layout->addWidget(VersionList);
    connect(VersionList, &QTreeWidget::itemDoubleClicked, this,
            &EarlierVersionsDialog::OpenSelected);

    auto* buttons = new QDialogButtonBox(this);
    OpenVersion = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    OpenVersion->setObjectName(QStringLiteral("OpenVersion"));
    OpenVersion->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelVersion"));
    // The click is connected instead of the button box's accepted signal, so the dialog cannot
    // close before the row is stored.
    connect(OpenVersion, &QPushButton::clicked, this, &EarlierVersionsDialog::OpenSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 300);
}

void EarlierVersionsDialog::OpenSelected() {
    QTreeWidgetItem* current = VersionList->currentItem();
    // With nothing current the dialog stays open.
    if (current == nullptr) return;
    chosen_ = VersionList->indexOfTopLevelItem(current);
    accept();
}

}  // namespace korvat
