#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in the
// user's language: qtbase_<language>.qm from the "translations" folder beside
// the program (the Windows package), else from Qt's own translations folder
// (Debian's qt6-translations-l10n). The program's own captions and messages
// are not translated.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace korvat::ui {

// Loads and installs the translation for `locale`: the translator, owned by
// `application` (its filePath() the file read), or nullptr when there is none
// for that language (Qt's texts then stay English).
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace korvat::ui
