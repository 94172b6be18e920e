// The editor's entry point: splash, main window, event loop.

#include <QApplication>
#include <QStandardPaths>
#include <filesystem>
#include <memory>
#include <optional>

#include "window/StartU.h"
#include "window/mainU.h"
#include "window/platform/paths.h"
#include "window/platform/qt_dialogs.h"
#include "window/qt_translations.h"
#include "workspace/config_places.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvat_Editor"));
    korvat::ui::InstallQtTranslations(app, QLocale::system());

    korvat::ui::QtDialogs dialogs;
    korvat::WindowEnvironment environment;
    // The settings file, FONTS.fmp and the dictionaries live beside the
    // program, or in the user's own folder when the program's cannot be written.
    environment.ProgramDir = korvat::ui::ToPath(QCoreApplication::applicationDirPath()) / "";
    const auto variable = [](const char* name) -> std::optional<std::filesystem::path> {
        if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
        return korvat::ui::ToPath(qEnvironmentVariable(name));
    };
    environment.UserDir = korvat::UserConfigFolder(variable);
    // Earlier versions of the user's files and the like live in the user's data folder.
    environment.DataDir = korvat::UserDataFolder(variable);
    std::error_code ignored;
    environment.WorkingDir = std::filesystem::current_path(ignored);
    environment.DocumentsDir =
        korvat::ui::ToPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    environment.Dialogs = &dialogs;

    std::unique_ptr<korvat::TmainF> window(korvat::StartEditor(environment));
    window->show();
    window->OpenAtStart(QCoreApplication::arguments());
    return app.exec();
}
