/*
 * Checks how the dialog helpers turn the program's own notation into what Qt's file dialogs take,
 * and that Qt's own texts can be translated. QtFilter converts a filter string, DialogFilters adds
 * an entry for all files to the result, and StartPath joins a folder and a file name. The last
 * test changes the shared application object by installing a translator, and so has to take it out
 * again.
 */
#include "window/platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTranslator>

#include "window/platform/paths.h"
#include "window/qt_translations.h"

namespace korvat::ui {
namespace {

TEST(QtDialogs, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilter("GXT(SA/IV)|*.gxt"), "GXT(SA/IV) (*.gxt)");
    // The bars separate captions and patterns in turn. Pairs are joined by ";;", and the ";"
    // between the patterns of one pair becomes a space.
    EXPECT_EQ(QtFilter("text|*.txt|all|*.txt;*.ntxt"), "text (*.txt);;all (*.txt *.ntxt)");
    EXPECT_EQ(QtFilter(""), "");
}

TEST(QtDialogs, EveryDialogOffersAllFilesAfterItsOwnFilters) {
#ifdef _WIN32
    // The pattern for all files depends on the platform: "*.*" on Windows, and "*" elsewhere,
    // where it also matches names without a dot.
    const QString all = QStringLiteral("All files (*.*)");
#else
    const QString all = QStringLiteral("All files (*)");
#endif
    EXPECT_EQ(DialogFilters("GXT(SA/IV)|*.gxt"), "GXT(SA/IV) (*.gxt);;" + all);
    EXPECT_EQ(DialogFilters("text|*.txt|all|*.txt;*.ntxt"),
              "text (*.txt);;all (*.txt *.ntxt);;" + all);
    // With no filters of its own the dialog gets the bare entry, without a leading ";;".
    EXPECT_EQ(DialogFilters(""), all);
}

TEST(QtDialogs, ADialogStartsWithItsNameInItsFolder) {
    EXPECT_EQ(StartPath({"text|*.txt", "MAIN.txt", {}}), "MAIN.txt");
    // Without a folder the name stands alone, and with neither the path is empty.
    EXPECT_EQ(StartPath({"text|*.txt", "", {}}), "");
    const auto folder = ToPath(QStringLiteral("/home/перевод/tables"));
    EXPECT_EQ(StartPath({"text|*.txt", "MAIN.txt", folder}),
              QStringLiteral("/home/перевод/tables/MAIN.txt"));
    // A pattern given as the name is joined like any other name.
    EXPECT_EQ(StartPath({"GXT(SA/IV)|*.gxt", "*.gxt", folder}),
              QStringLiteral("/home/перевод/tables/*.gxt"));
    // An empty name gives the folder itself, with no slash at its end.
    EXPECT_EQ(StartPath({"GXT(SA/IV)|*.gxt", "", folder}), QStringLiteral("/home/перевод/tables"));
}

// Debian's qt6-translations-l10n (installed by the set-up) holds Qt's own
// Russian texts; the program's captions are its own and stay as they are.
TEST(QtDialogs, QtsOwnTextsAreRussianForARussianUser) {
    QTranslator* translator =
        InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Russian));
    ASSERT_NE(translator, nullptr) << "no qtbase_ru.qm";
    EXPECT_TRUE(translator->filePath().endsWith(QStringLiteral("qtbase_ru.qm")));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Korvat_Editor"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList buttons;
    // Button texts may carry an "&" that marks the access key. The order of the buttons depends on
    // the platform's style, hence the sorting before the comparison.
    for (QAbstractButton* button : box.buttons()) buttons << button->text().remove('&');
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет"),
                                    QString::fromUtf8("Отмена")}));
    // The application outlives this test, so a translator left installed would change the texts
    // that later tests in the same process see.
    QCoreApplication::removeTranslator(translator);
    delete translator;

    // A language without a Qt catalogue gives null and not an empty translator.
    EXPECT_EQ(InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Zulu)),
              nullptr);
}

}  // namespace
}  // namespace korvat::ui
