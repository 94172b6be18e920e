// The recent-file list and its Reopen submenu.

#include <filesystem>
#include <system_error>

#include <QMenu>

#include "window/command_guard.h"
#include "window/mainU.h"
#include "window/platform/paths.h"

namespace korvat {
namespace {

constexpr int kMaxRecent = 10;
const QString kItemPrefix = QStringLiteral("opr");

qsizetype FindRecent(const QStringList& list, const QString& path) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(path, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// A folder that took the place of a recent file is no file to open.
bool IsFile(const QString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(ui::ToPath(path), error);
}

}  // namespace

bool TmainF::AddRecent(const QString& path) {
    const qsizetype found = FindRecent(RecentFiles, path);
    const bool exists = IsFile(path);
    if (exists) {
        if (found != 0) {
            if (found < 0)
                RecentFiles.prepend(path);
            else
                RecentFiles.swapItemsAt(0, found);
            while (RecentFiles.size() > kMaxRecent) RecentFiles.removeAt(kMaxRecent);
        }
    } else if (found >= 0) {
        RecentFiles.swapItemsAt(found, RecentFiles.size() - 1);
        RecentFiles.removeLast();
    }
    BuildReopenMenu();
    return exists;
}

void TmainF::BuildReopenMenu() {
    for (QAction* item : Reopen1->actions()) {
        if (!item->objectName().startsWith(kItemPrefix)) continue;
        // An item may be the one whose click is being handled.
        Reopen1->removeAction(item);
        item->deleteLater();
    }
    for (qsizetype i = 0; i < RecentFiles.size(); ++i) {
        QAction* item = Reopen1->addAction(QString::number(i) + QStringLiteral(": ") + RecentFiles[i]);
        item->setObjectName(kItemPrefix + QString::number(i));
        connect(item, &QAction::triggered, this,
                [this, item] { ui::RunGuarded(this, Dialogs(), [&] { ReopenItemClick(item); }); });
    }
}

void TmainF::ReopenItemClick(QAction* item) {
    // Closing the file first does not touch the menu, so the item's place
    // still names its entry.
    const qsizetype position = Reopen1->actions().indexOf(item);
    if (position < 0 || position >= RecentFiles.size()) return;
    if (!CurrentFile.isEmpty()) CloseFile1Click();
    CurrentFile = RecentFiles[position];
    if (AddRecent(CurrentFile)) {
        OpenGxtFile(CurrentFile);
    } else {
        Dialogs().Message(this, QStringLiteral("Couldn't find ") + CurrentFile + QStringLiteral("."));
        CurrentFile.clear();
    }
}

}  // namespace korvat
