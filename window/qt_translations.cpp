/*
 * Tries two folders in turn, the one beside the program first, and installs the first qtbase
 * translation that loads.
 */
#include "window/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvat::ui {

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(&application);
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
        // The application is its parent, so a translator that loaded nothing would otherwise stay
        // in memory until the program ends.
        delete translator;
    }
    return nullptr;
}

}  // namespace korvat::ui
