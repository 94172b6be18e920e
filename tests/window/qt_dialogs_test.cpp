#include "window/platform/qt_dialogs.h"

#include <gtest/gtest.h>

namespace korvat::ui {
namespace {

TEST(QtDialogs, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilter("GXT(SA/IV)|*.gxt"), "GXT(SA/IV) (*.gxt)");
    EXPECT_EQ(QtFilter("text|*.txt|all|*.txt;*.ntxt"), "text (*.txt);;all (*.txt *.ntxt)");
    EXPECT_EQ(QtFilter(""), "");
}

}  // namespace
}  // namespace korvat::ui
