/*
 * Shows the findings of the workspace's checks as a tree, one group for each kind, with a summary
 * and a spelling progress bar below. Follow is the way in: it refreshes list_ from the workspace,
 * has Fill rebuild the tree, and starts poll_ while spelling is still pending. Each tick of the
 * timer then asks the worker for results, and Fill runs again when they are taken. Activating a
 * finding sends its table and entry rows out through entryChosen.
 */
#include "window/problems_dock.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "window/platform/cp1251_text.h"

namespace korvat {
namespace {

// This role has two meanings: a group heading keeps its kind's name here, a finding its table row.
// Whether the item has a parent tells which one to expect.
constexpr int kRowRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

}  // namespace

ProblemsDock::ProblemsDock(const Workspace& work, SpellingSupport& spelling, QWidget* parent)
    : QDockWidget(QStringLiteral("Problems"), parent), work_(work), spelling_(spelling) {
    setObjectName(QStringLiteral("ProblemsDock"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    tree_ = new QTreeWidget(body);
    tree_->setObjectName(QStringLiteral("ProblemsTree"));
    tree_->setColumnCount(3);
    tree_->setHeaderLabels(
        {QStringLiteral("Table"), QStringLiteral("Entry"), QStringLiteral("Detail")});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Lets the view measure one row instead of all of them, which holds only while every row has
    // the same height.
    tree_->setUniformRowHeights(true);
    layout->addWidget(tree_);
    auto* foot = new QHBoxLayout;
    summary_ = new QLabel(body);
    summary_->setObjectName(QStringLiteral("ProblemsSummary"));
    progress_ = new QProgressBar(body);
    progress_->setObjectName(QStringLiteral("ProblemsProgress"));
    progress_->setFormat(QStringLiteral("Spelling %p%"));
    progress_->setMaximumHeight(16);
    progress_->hide();
    foot->addWidget(summary_, 1);
    foot->addWidget(progress_);
    layout->addLayout(foot);
    setWidget(body);

    connect(tree_, &QTreeWidget::itemActivated, this, &ProblemsDock::ItemActivated);
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &ProblemsDock::PollSpelling);
    // Forced, because a dictionary coming in changes nothing in the workspace, and that is all
    // Stale is given to judge by.
    connect(&spelling_, &SpellingSupport::dictionaryReady, this, [this] { Follow(true); });
    // A failure leaves the findings as they are; Fill is enough to bring its text into the
    // summary.
    connect(&spelling_, &SpellingSupport::dictionaryFailed, this, &ProblemsDock::Fill);
}

void ProblemsDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Qt already counts the widget as visible at this point, so Follow gets past its first test.
    Follow();
}

void ProblemsDock::Follow(bool force) {
    // While hidden the dock does no work, even when forced.
    if (!isVisible() || (!force && !list_.Stale(work_))) return;
    const bool spelling =
        work_.Checks().Enabled.On(FindingKind::Spelling) && work_.HasFile() && work_.HasOriginal();
    SpellingWorker* worker = nullptr;
    if (spelling) {
        worker = &spelling_.Worker();
        if (worker->Dictionary() == nullptr) worker = nullptr;  // Follow(true) once it is in
    }
    // The worker is null unless the spelling check is on, a file and an original are open, and the
    // dictionary is loaded.
    list_.Refresh(work_, worker);
    Fill();
    if (list_.SpellingPending()) poll_.start();
    ShowProgress();
}

void ProblemsDock::PollSpelling() {
    // A later Refresh may have left nothing pending, so the timer has to stop itself here too.
    if (!list_.SpellingPending()) {
        poll_.stop();
    } else if (list_.TakeSpelling(spelling_.Worker())) {
        poll_.stop();
        // Rebuilt only once results are taken; the other ticks move just the bar and leave the
        // tree alone.
        Fill();
    }
    ShowProgress();
}

void ProblemsDock::ShowProgress() {
    if (!list_.SpellingPending()) {
        progress_->hide();
        return;
    }
    const SpellingWorker::Status status = spelling_.Worker().Progress();
    // The maximum is at least 1, because Qt shows a range of 0 to 0 as a busy bar without a
    // percentage. With 30 of 120 done it reads 25%.
    progress_->setRange(0, static_cast<int>(std::max<std::size_t>(status.Total, 1)));
    progress_->setValue(static_cast<int>(status.Done));
    progress_->show();
}

void ProblemsDock::Fill() {
    // The groups open before stay open.
    QSet<QString> open;
    // Read before clear() deletes the items. Groups are matched by kind name, since the caption
    // carries a count that can change between fills.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (tree_->topLevelItem(i)->isExpanded())
            open.insert(tree_->topLevelItem(i)->data(0, kRowRole).toString());
    }
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    for (const ProblemGroup* group : list_.Groups()) {
        const CheckKindInfo& kind = CheckKindOf(group->Kind);
        const QString name =
            QString::fromUtf8(kind.Name.data(), static_cast<int>(kind.Name.size()));
        // Made inside the tree at once, as spanning and expanding have no effect on an item that
        // is in no tree.
        auto* top = new QTreeWidgetItem(tree_);
        top->setText(0, QStringLiteral("%1 (%2)")
                            .arg(QString::fromUtf8(kind.Caption.data(),
                                                   static_cast<int>(kind.Caption.size())))
                            .arg(group->Items.size()));
        top->setData(0, kRowRole, name);
        top->setFirstColumnSpanned(true);
        // Collected without a parent and added in one go, so the view handles one insertion for
        // the group and not one per finding.
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<int>(group->Items.size()));
        for (const Problem& problem : group->Items) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, ui::BytesToQString(problem.Table));
            item->setText(1, ui::BytesToQString(problem.Entry));
            item->setText(2, ui::BytesToQString(problem.Detail));
            item->setData(0, kRowRole, problem.Row.TableRow);
            item->setData(0, kEntryRole, problem.Row.EntryRow);
            children.push_back(item);
        }
        top->addChildren(children);
        top->setExpanded(open.contains(name));
    }
    tree_->setUpdatesEnabled(true);
    const std::size_t count = list_.Count();
    if (!work_.HasOriginal())
        summary_->setText(QStringLiteral("Open an original to check the file against it."));
    else if (const QString failure = spelling_.Failure(); !failure.isEmpty())
        summary_->setText(QStringLiteral("%1 problems; no spelling: %2").arg(count).arg(failure));
    else
        summary_->setText(QStringLiteral("%1 problems").arg(count));
}

void ProblemsDock::ItemActivated(QTreeWidgetItem* item) {
    // Headings stop here: their role holds a name, which toInt() would turn into 0, a
    // valid-looking table row.
    if (item == nullptr || item->parent() == nullptr) return;
    const int table = item->data(0, kRowRole).toInt();
    const int entry = item->data(0, kEntryRole).toInt();
    // A finding with a negative table row has no place to jump to and emits nothing.
    if (table >= 0) emit entryChosen(table, entry);
}

}  // namespace korvat
