/*
 * Builds the statistics window once and refills it on each ShowCounts(), which counts the
 * workspace anew, fills the table and keeps the total both as a label and as a tab-separated line.
 * AsText() reads the cells back from the table rather than from the counts, so copied rows follow
 * the user's sorting. The column titles, Values() and the cell loops have to agree on order and
 * number.
 */
#include "window/statistics_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "window/platform/cp1251_text.h"
#include "workspace/statistics.h"

namespace korvat {
namespace {

// The table's name, then the six numbers in the order Values() returns them. The column count
// comes from this list, so a title without a matching value would leave a null cell, which
// AsText() would dereference.
const QStringList kColumns{QStringLiteral("Table"),
                           QStringLiteral("Entries"),
                           QStringLiteral("Translated"),
                           QStringLiteral("Needing review"),
                           QStringLiteral("Untranslated"),
                           QStringLiteral("Words to translate"),
                           QStringLiteral("Characters to translate")};

std::vector<std::size_t> Values(const TableStatistics& row) {
    return {row.Entries,      row.Translated, row.NeedingReview,
            row.Untranslated, row.Words,      row.Characters};
}

}  // namespace

StatisticsDialog::StatisticsDialog(const Workspace& work, QWidget* parent)
    : QDialog(parent), work_(work) {
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(QStringLiteral("Statistics"));
    resize(640, 360);
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("StatisticsTable"));
    table_->setColumnCount(static_cast<int>(kColumns.size()));
    table_->setHorizontalHeaderLabels(kColumns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(table_);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("StatisticsTotal"));
    layout->addWidget(total_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("StatisticsCopy"));
    const auto toClipboard = [this] { QApplication::clipboard()->setText(AsText()); };
    connect(copy, &QPushButton::clicked, this, toClipboard);
    // The shortcut takes effect by adding the action to the dialog; it shares the button's lambda,
    // so both copy the same text.
    auto* copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    connect(copyKey, &QAction::triggered, this, toClipboard);
    addAction(copyKey);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void StatisticsDialog::ShowCounts() {
    const std::vector<TableStatistics> rows = FileStatistics(work_);
    // With sorting on, setting an item in the sorted column can move its row at once, and the
    // cells set after it would land in another row. Turning sorting on again below also sorts the
    // new rows.
    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TableStatistics& row = rows[static_cast<std::size_t>(r)];
        table_->setItem(r, 0, new QTableWidgetItem(ui::BytesToQString(row.Table)));
        int column = 1;
        for (const std::size_t value : Values(row)) {
            auto* item = new QTableWidgetItem;
            item->setData(Qt::DisplayRole, static_cast<qulonglong>(value));  // sorts as a number
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, column++, item);
        }
    }
    table_->setSortingEnabled(true);
    const TableStatistics total = TotalOf(rows);
    QStringList totals{QStringLiteral("TOTAL")};
    for (const std::size_t value : Values(total)) totals << QString::number(value);
    // Held apart from the table, so that sorting cannot move the total in among the rows.
    total_line_ = totals.join(QLatin1Char('\t'));
    total_->setText(rows.empty() ? QStringLiteral("Open a file and its original to count.")
                                 : QStringLiteral("Total: %1 entries, %2 translated, %3 needing "
                                                  "review, %4 untranslated (%5 words, %6 "
                                                  "characters to translate)")
                                       .arg(total.Entries)
                                       .arg(total.Translated)
                                       .arg(total.NeedingReview)
                                       .arg(total.Untranslated)
                                       .arg(total.Words)
                                       .arg(total.Characters));
    // raise() brings forward a dialog that is already open behind another window.
    show();
    raise();
}

QString StatisticsDialog::AsText() const {
    // trimmed() drops any line end of the header, since the join puts in its own; the last line
    // gets one too.
    QStringList lines{QString::fromUtf8(StatisticsHeader()).trimmed()};
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table_->columnCount(); ++c) cells << table_->item(r, c)->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    lines << total_line_;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace korvat
