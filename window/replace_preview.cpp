/*
 * Shows the entries a replacement would change in a list with check boxes and returns the user's
 * choice as one flag for each hit. The constructor builds the window; each call of Choose refills
 * the list, runs the dialog modally and reads the boxes back. Flags and hits are matched by
 * position alone, so the list must keep the order of preview.Hits.
 */
#include "window/replace_preview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "window/platform/cp1251_text.h"

namespace korvat {

namespace {

// Column indexes of list_. The header labels and the texts given to each item in Choose must
// follow the same order.
enum Column { kTable, kKey, kBefore, kAfter };

// The text on one line, the spans marked between [ and ].
QString Marked(const std::string& text, const std::vector<TextSpan>& spans) {
    std::string marked;
    std::size_t from = 0;
    // The spans must be in ascending order and must not overlap, because each one continues from
    // the end of the last. For "a cat sat" and a span with Start 2 and Length 3, the result is "a
    // [cat] sat".
    for (const TextSpan& span : spans) {
        marked.append(text, from, span.Start - from);
        marked += '[';
        marked.append(text, span.Start, span.Length);
        marked += ']';
        from = span.Start + span.Length;
    }
    // The rest after the last span; without spans this is the whole text.
    marked.append(text, from);
    // Converted only after the marks are in, since the spans count the bytes of the std::string.
    QString shown = ui::BytesToQString(marked);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return shown;
}

}  // namespace

ReplacePreviewDialog::ReplacePreviewDialog(QWidget* parent)
    : QDialog(parent), summary_(new QLabel(this)), list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("ReplacePreview"));
    setWindowTitle(QStringLiteral("Replace: preview"));
    setModal(true);
    resize(760, 420);
    summary_->setObjectName(QStringLiteral("PreviewSummary"));
    list_->setObjectName(QStringLiteral("PreviewList"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("Table"), QStringLiteral("Key"),
                            QStringLiteral("Before"), QStringLiteral("After")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setColumnWidth(kTable, 80);
    list_->setColumnWidth(kKey, 100);
    list_->setColumnWidth(kBefore, 280);
    auto* replace = new QPushButton(QStringLiteral("Replace"), this);
    replace->setObjectName(QStringLiteral("PreviewReplace"));
    replace->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("PreviewCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(replace);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(replace, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::vector<bool>> ReplacePreviewDialog::Choose(const ReplacePreview& preview) {
    list_->clear();
    QList<QTreeWidgetItem*> items;
    // Rows[i] describes Hits[i], so Rows needs at least as many elements as Hits.
    for (std::size_t i = 0; i < preview.Hits.size(); ++i) {
        const ReplaceHit& hit = preview.Hits[i];
        const FoundRow& row = preview.Rows[i];
        auto* item =
            new QTreeWidgetItem({ui::BytesToQString(row.Table), ui::BytesToQString(row.Key),
                                 Marked(hit.Before, hit.Found), Marked(hit.After, hit.Replaced)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check state lives in the Table column, and the loop after exec() reads it from
        // there.
        item->setCheckState(kTable, Qt::Checked);
        // The tooltips give the text without marks and with its line breaks.
        item->setToolTip(kBefore, ui::BytesToQString(hit.Before));
        item->setToolTip(kAfter, ui::BytesToQString(hit.After));
        items << item;
    }
    list_->addTopLevelItems(items);
    summary_->setText(QStringLiteral("%1 entries in %2 tables; the checked ones are replaced")
                          .arg(preview.Hits.size())
                          .arg(preview.TablesSearched));
    // Closing the window counts as Cancel too, as QDialog then returns Rejected.
    if (exec() != QDialog::Accepted) return std::nullopt;
    std::vector<bool> chosen;
    chosen.reserve(static_cast<std::size_t>(list_->topLevelItemCount()));
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        chosen.push_back(list_->topLevelItem(i)->checkState(kTable) == Qt::Checked);
    return chosen;
}

}  // namespace korvat
