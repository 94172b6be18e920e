#include "window/platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include "window/platform/paths.h"

namespace korvat::ui {
namespace {

TEST(QtDialogs, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilter("GXT(SA/IV)|*.gxt"), "GXT(SA/IV) (*.gxt)");
    EXPECT_EQ(QtFilter("text|*.txt|all|*.txt;*.ntxt"), "text (*.txt);;all (*.txt *.ntxt)");
    EXPECT_EQ(QtFilter(""), "");
}

TEST(QtDialogs, EveryDialogOffersAllFilesAfterItsOwnFilters) {
#ifdef _WIN32
    const QString all = QStringLiteral("All files (*.*)");
#else
    const QString all = QStringLiteral("All files (*)");
#endif
    EXPECT_EQ(DialogFilters("GXT(SA/IV)|*.gxt"), "GXT(SA/IV) (*.gxt);;" + all);
    EXPECT_EQ(DialogFilters("text|*.txt|all|*.txt;*.ntxt"),
              "text (*.txt);;all (*.txt *.ntxt);;" + all);
    EXPECT_EQ(DialogFilters(""), all);
}

TEST(QtDialogs, ADialogStartsWithItsNameInItsFolder) {
    EXPECT_EQ(StartPath({"text|*.txt", "MAIN.txt", {}}), "MAIN.txt");
    EXPECT_EQ(StartPath({"text|*.txt", "", {}}), "");
    const auto folder = ToPath(QStringLiteral("/home/перевод/tables"));
    EXPECT_EQ(StartPath({"text|*.txt", "MAIN.txt", folder}),
              QStringLiteral("/home/перевод/tables/MAIN.txt"));
    EXPECT_EQ(StartPath({"GXT(SA/IV)|*.gxt", "*.gxt", folder}),
              QStringLiteral("/home/перевод/tables/*.gxt"));
    EXPECT_EQ(StartPath({"GXT(SA/IV)|*.gxt", "", folder}), QStringLiteral("/home/перевод/tables"));
}

}  // namespace
}  // namespace korvat::ui
