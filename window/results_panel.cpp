/*
 * Lists found entries in a tool window and emits the place of the one the user picks. The texts go
 * into list_ and the matching RowRef values into rows_, index for index. Choose relies on that, so
 * code that fills, clears or reorders one must do the same to the other.
 */
#include "window/results_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "window/platform/cp1251_text.h"

namespace korvat {

namespace {

// One line of a text for a list: line breaks shown as a blank.
QString OneLine(const std::string& text) {
    QString shown = ui::BytesToQString(text);
    // The pair goes first so that it gives one blank: "a\r\nb" becomes "a b". The next step then
    // handles a line feed standing alone.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      title_(new QLabel(this)),
      list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ResultsPanel"));
    setWindowTitle(QStringLiteral("Results"));
    title_->setObjectName(QStringLiteral("ResultsTitle"));
    list_->setObjectName(QStringLiteral("ResultsList"));
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("Table"), QStringLiteral("Key"), QStringLiteral("Text")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 90);
    list_->setColumnWidth(1, 110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(title_);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { Choose(item); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { Choose(item); });
}

// Replaces the previous list entirely. The items are collected first and added in one call, which
// spares the tree an update for each row.
void ResultsPanel::ShowRows(const QString& title, const std::vector<FoundRow>& rows) {
    list_->clear();
    rows_.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const FoundRow& row : rows) {
        items << new QTreeWidgetItem(
            {ui::BytesToQString(row.Table), ui::BytesToQString(row.Key), OneLine(row.Text)});
        rows_.push_back(row.Row);
    }
    list_->addTopLevelItems(items);
    title_->setText(title);
    // The panel may already be open behind another window, where show() alone would leave it.
    show();
    raise();
    activateWindow();
}

int ResultsPanel::Count() const { return list_->topLevelItemCount(); }

// Empties the list, the places and the title, but does not hide the panel.
void ResultsPanel::Clear() {
    list_->clear();
    rows_.clear();
    title_->clear();
}

void ResultsPanel::Choose(QTreeWidgetItem* item) {
    // The index is -1 for an item that is not at the top level; the check below then ignores the
    // pick.
    const int index = list_->indexOfTopLevelItem(item);
    if (index >= 0 && index < static_cast<int>(rows_.size()))
        emit chosen(rows_[static_cast<std::size_t>(index)]);
}

}  // namespace korvat
