// The Reopen submenu over the workspace's recent list.

#include <QFontMetrics>
#include <QMenu>

#include "window/command_guard.h"
#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {
namespace {

const QString kItemPrefix = QStringLiteral("opr");
constexpr int kCaptionPathWidth = 560;  // pixels

// "&0: path": the number is the item's mnemonic; a path too long for the
// screen loses its middle, and a '&' in it is shown as itself.
QString ReopenCaption(qsizetype position, const QString& path, const QFontMetrics& metrics) {
    const QString shown = metrics.elidedText(path, Qt::ElideMiddle, kCaptionPathWidth);
    return QStringLiteral("&") + QString::number(position) + QStringLiteral(": ") +
           QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

QStringList TmainF::RecentFiles() const {
    QStringList paths;
    for (const auto& path : work_.Recent().Entries()) paths << ui::FromPath(path);
    return paths;
}

void TmainF::BuildReopenMenu() {
    for (QAction* item : Reopen1->actions()) {
        if (!item->objectName().startsWith(kItemPrefix)) continue;
        // An item may be the one whose click is being handled.
        Reopen1->removeAction(item);
        item->deleteLater();
    }
    const QStringList paths = RecentFiles();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QAction* item = Reopen1->addAction(ReopenCaption(i, paths[i], Reopen1->fontMetrics()));
        item->setObjectName(kItemPrefix + QString::number(i));
        item->setToolTip(paths[i]);
        connect(item, &QAction::triggered, this,
                [this, item] { ui::RunGuarded(this, Dialogs(), [&] { ReopenItemClick(item); }); });
    }
}

void TmainF::ReopenItemClick(QAction* item) {
    // Closing the file first does not touch the menu, so the item's place
    // still names its entry.
    const qsizetype position = Reopen1->actions().indexOf(item);
    if (position < 0 || position >= static_cast<qsizetype>(work_.Recent().Size())) return;
    if (!ConfirmLeavingFile()) return;
    if (work_.HasFile()) CloseOpenFile();
    Notices shown;
    const auto path = work_.Reopen(static_cast<std::size_t>(position), shown);
    BuildReopenMenu();
    Show(shown);
    if (path) OpenGxtFile(ui::FromPath(*path));
}

}  // namespace korvat
