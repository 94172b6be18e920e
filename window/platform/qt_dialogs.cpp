/*
 * Shows the editor's modal boxes and file dialogs with Qt. Each call blocks in an event loop of
 * its own until the box is closed, so the answer is simply the return value. For files, the
 * request's folder and name become a start path and its filter pairs a Qt filter string; the name
 * chosen comes back as a native path, or as nullopt when the dialog was cancelled.
 */
#include "window/platform/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "window/platform/paths.h"

namespace korvat::ui {

QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two at a time: "A|*.a;*.b|B|*.c" has four parts and gives "A (*.a *.b);;B
    // (*.c)", as Qt separates patterns by blanks. A last part without a partner is dropped, so an
    // empty filter, which splits into one empty part, gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(';', ' ') + ')';
    return filters.join(QStringLiteral(";;"));
}

QString DialogFilters(const QString& filter) {
#ifdef _WIN32
    const QString all = QStringLiteral("All files (*.*)");
#else
    const QString all = QStringLiteral("All files (*)");
#endif
    const QString own = QtFilter(filter);
    // Without this test an empty filter would put a stray ";;" before the entry for all files.
    return own.isEmpty() ? all : own + QStringLiteral(";;") + all;
}

QString StartPath(const FileDialogRequest& dialog) {
    if (dialog.Folder.empty()) return dialog.FileName;
    // An empty name gives the folder itself, and an absolute name is returned as it is, without
    // the folder.
    return QDir(FromPath(dialog.Folder)).filePath(dialog.FileName);
}

void QtDialogs::Message(QWidget* parent, const QString& text) {
    // A plain box: the application's name as caption, no icon, one button.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void QtDialogs::Warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Warning"), text);
}

namespace {

// Qt's dialogs give names with '/' on every system; the program keeps and
// shows them as the system writes them ('\\' on Windows).
std::filesystem::path NativePath(const QString& name) {
    return ToPath(QDir::toNativeSeparators(name));
}

}  // namespace

void QtDialogs::Error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Error"), text);
}

// Closing the box without a choice counts as No, because No is the only button Qt can take for
// Escape.
bool QtDialogs::AskYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtDialogs::AskYesNoCancel(QWidget* parent, const QString& text) {
    // Yes is the default here, so Enter answers Yes.
    const auto button = QMessageBox::question(
        parent, QStringLiteral("Confirm"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes) return Answer::Yes;
    if (button == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

int QtDialogs::Choose(QWidget* parent, const QString& text, const QStringList& buttons, int safe) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    parent);
    // Kept in the order of the captions, because Qt may arrange the buttons on screen by role; the
    // index returned is looked up here and not taken from their position.
    QList<QAbstractButton*> made;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const auto role = i == safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        made.push_back(box.addButton(buttons[i], role));
    }
    // An index outside the list sets neither button, and made[safe] is not read.
    if (safe >= 0 && safe < made.size()) {
        box.setDefaultButton(static_cast<QPushButton*>(made[safe]));
        box.setEscapeButton(made[safe]);
    }
    box.exec();
    const auto chosen = made.indexOf(box.clickedButton());
    // indexOf gives -1 when no button of the list was clicked, and the safe index stands in for
    // it.
    return chosen < 0 ? safe : static_cast<int>(chosen);
}

// The widgets are children of the box on the stack, so they are destroyed with it on return.
void QtDialogs::Report(QWidget* parent, const QString& text, const QStringList& lines) {
    QDialog box(parent);
    box.setWindowTitle(QApplication::applicationName());
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text, &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&box);
    list->setObjectName(QStringLiteral("ReportLines"));
    list->addItems(lines);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(ok, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(ok);
    box.resize(420, 320);
    box.exec();
}

std::optional<std::filesystem::path> QtDialogs::OpenFile(QWidget* parent,
                                                         const FileDialogRequest& dialog) {
    const QString name = QFileDialog::getOpenFileName(parent, QString(), StartPath(dialog),
                                                      DialogFilters(dialog.Filter));
    if (name.isEmpty()) return std::nullopt;
    return NativePath(name);
}

std::optional<std::filesystem::path> QtDialogs::SaveFile(QWidget* parent,
                                                         const FileDialogRequest& dialog) {
    // Without DontConfirmOverwrite Qt would ask about an existing file itself; the path returned
    // may therefore name one.
    const QString name = QFileDialog::getSaveFileName(parent, QString(), StartPath(dialog),
                                                      DialogFilters(dialog.Filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return NativePath(name);
}

}  // namespace korvat::ui
