// Open Original with an original of the other game: refused, and closed when
// a file of the other game is opened beside it.

#include "window_fixture.h"

namespace korvat::testing {
namespace {

using OriginalGuardWindow = WindowTest;

TEST_F(OriginalGuardWindow, TheOtherGamesOriginalIsRefusedOrClosedAndThePaneGoes) {
    const auto sa = MakeSample("sa.gxt");
    const auto iv = MakeGxt("iv.gxt", {{"MAIN", {{0x10, "first"}}}}, kGxtVersionIV);
    Start();
    Open(sa);
    dialogs_.AnswerOpenFile(iv);
    Trigger("OpenOriginal1");
    ASSERT_EQ(dialogs_.Texts(DialogKind::Message).size(), 1);
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Message)[0].contains("is a GTA IV file"));
    EXPECT_FALSE(RichEdit2()->isVisibleTo(&W()));

    Open(iv);
    dialogs_.AnswerOpenFile(iv);
    Trigger("OpenOriginal1");
    ASSERT_TRUE(RichEdit2()->isVisibleTo(&W()));
    dialogs_.ClearShown();
    Open(sa);
    ASSERT_EQ(dialogs_.Texts(DialogKind::Message).size(), 1);
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Message)[0].endsWith("It is closed."));
    EXPECT_FALSE(RichEdit2()->isVisibleTo(&W()));
    EXPECT_FALSE(Action("CloseOriginal1")->isEnabled());
}

}  // namespace
}  // namespace korvat::testing
