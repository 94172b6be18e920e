// A file opened cut short: marked in the caption and the status bar, and
// written over only when the user says so.

#include "window_fixture.h"

namespace korvat::testing {
namespace {

class CutShort : public WindowTest {
  protected:
    // MAIN whole, LAST cut in its text data.
    std::filesystem::path MakeCutShort() {
        // Six bytes fewer than the whole end the file inside the twelve letters of LAST, so both
        // tables are still there to be read.
        const std::string whole = GxtBytes({{"MAIN", {{1, "a"}}}, {"LAST", {{2, "bbbbbbbbbbbb"}}}});
        const auto file = Data("cut.gxt");
        EXPECT_TRUE(WriteFileBytes(file, whole.substr(0, whole.size() - 6)));
        return file;
    }
    // The number is 2 because LAST counts as read although its text is damaged.
    QString Question(const std::filesystem::path& file) const {
        return PathText(file) +
               " was cut short when it was opened: saving writes only the 2 tables that were "
               "read. Save anyway?";
    }
};

TEST_F(CutShort, TheCaptionAndTheStatusBarMarkIt) {
    const auto cut = MakeCutShort();
    const auto whole = MakeSample();
    Start();
    Open(cut);
    Idle();
    EXPECT_EQ(W().windowTitle(), "cut.gxt (cut short) - Korvat_Editor");
    EXPECT_EQ(Panel(0), "  cut.gxt (cut short)");
    // Opening a whole file must take the mark away again, so it belongs to the document and not to
    // the window.
    Open(whole);
    Idle();
    EXPECT_EQ(W().windowTitle(), "sample.gxt - Korvat_Editor");
    EXPECT_EQ(Panel(0), "  sample.gxt");
}

TEST_F(CutShort, SaveAsksWithNoAsTheDefaultAndNoWritesNothing) {
    const auto cut = MakeCutShort();
    const std::string before = ReadFileBytes(cut);
    Start();
    Open(cut);
    Type(QStringLiteral("typed"));
    // The answer has to be waiting before Save1 runs, since the question comes up inside the
    // command.
    dialogs_.AnswerChoice(QStringLiteral("No"));
    Trigger("Save1");
    ASSERT_EQ(dialogs_.Choices().size(), 1u);
    const ShownChoice& asked = dialogs_.Choices()[0];
    EXPECT_EQ(asked.Text, Question(cut));
    ASSERT_EQ(asked.Buttons, (QStringList{"Yes", "No"}));
    // Safe is an index into Buttons, so 1 stands for "No".
    EXPECT_EQ(asked.Safe, 1) << "No is the default";
    EXPECT_EQ(ReadFileBytes(cut), before);
    EXPECT_EQ(Label1()->text(), kSavePrompt) << "what was typed is still not saved";

    dialogs_.AnswerChoice(QStringLiteral("Yes"));
    Trigger("Save1");
    EXPECT_EQ(StoredText(cut, 0, 0), "atyped");
    Trigger("Save1");  // asked once: the file is what was read by now
    // One question was refused and one accepted; the third save added none.
    EXPECT_EQ(dialogs_.Choices().size(), 2u);
    Idle();
    EXPECT_EQ(W().windowTitle(), "cut.gxt (cut short) - Korvat_Editor")
        << "the document still lacks what the file held";
}

// Writing to another path leaves the cut file alone, so there is nothing to ask.
TEST_F(CutShort, SaveAsElsewhereAsksNothingAndTheCopyIsWhole) {
    const auto cut = MakeCutShort();
    const auto copy = Data("copy.gxt");
    Start();
    Open(cut);
    dialogs_.AnswerSaveFile(copy);
    Trigger("SaveAs1");
    EXPECT_TRUE(dialogs_.Choices().empty());
    Idle();
    EXPECT_EQ(W().windowTitle(), "copy.gxt - Korvat_Editor");
    // By now copy.gxt is the open file, so writing over cut.gxt is an ordinary Save As, although
    // that file is still short.
    dialogs_.AnswerSaveFile(cut);
    Trigger("SaveAs1");
    EXPECT_TRUE(dialogs_.Choices().empty()) << "the open file is whole";
}

// Choosing the open file in Save As comes to the same as Save. After "No" the bytes and the
// current file must both be as before.
TEST_F(CutShort, SaveAsOverTheFileItselfAsksToo) {
    const auto cut = MakeCutShort();
    const std::string before = ReadFileBytes(cut);
    Start();
    Open(cut);
    dialogs_.AnswerSaveFile(cut);
    dialogs_.AnswerChoice(QStringLiteral("No"));
    Trigger("SaveAs1");
    ASSERT_EQ(dialogs_.Choices().size(), 1u);
    EXPECT_EQ(dialogs_.Choices()[0].Text, Question(cut));
    EXPECT_EQ(ReadFileBytes(cut), before);
    EXPECT_EQ(W().CurrentFile(), PathText(cut));
}

}  // namespace
}  // namespace korvat::testing
