// A file another program changed after it was opened: Save asks with No as
// the default, and Reload puts the other program's file in place of the
// document as one step that Undo takes back.

#include "window_fixture.h"

namespace korvat::testing {
namespace {

class ChangedOnDisk : public WindowTest {
  protected:
    // The sample opened, "typed" added to its first entry, and the file
    // rewritten by another program: MAIN's second text and SECOND changed.
    void OpenTypeAndChangeElsewhere() {
        file_ = MakeSample();
        Start();
        Open(file_);
        Type(QStringLiteral(" typed"));
        const auto theirs =
            MakeGxt("theirs.gxt",
                    {{"MAIN", {{0x10, "first"}, {0x2A3, "their second"}, {0xFFFF0001, "third"}}},
                     {"SECOND", {{0x77, "only"}, {0x78, "added"}}}});
        theirs_ = ReadFileBytes(theirs);
        ASSERT_TRUE(WriteFileBytes(file_, theirs_ + std::string(4, '\0')));  // a new identity
        theirs_ += std::string(4, '\0');
    }
    std::vector<std::string> Texts(int table) const {
        std::vector<std::string> texts;
        const TTable& shown = Doc().Tables[static_cast<std::size_t>(table)];
        for (std::size_t k = 0; k < shown.Keys().size(); ++k)
            texts.emplace_back(shown.Key(k).Text());
        return texts;
    }
    QString Title() {
        Idle();
        return W().windowTitle();
    }

    std::filesystem::path file_;
    std::string theirs_;
};

TEST_F(ChangedOnDisk, ReloadIsOneStepThatUndoTakesBack) {
    OpenTypeAndChangeElsewhere();
    dialogs_.AnswerChoice(QStringLiteral("Reload"));
    Trigger("Save1");
    ASSERT_EQ(dialogs_.Choices().size(), 1u);
    EXPECT_EQ(dialogs_.Choices()[0].Buttons, (QStringList{"Yes", "No", "Reload"}));
    EXPECT_EQ(dialogs_.Choices()[0].Safe, 1);

    EXPECT_EQ(ReadFileBytes(file_), theirs_) << "Reload writes nothing";
    const std::vector<std::string> theirMain{"first", "their second", "third"};
    EXPECT_EQ(Texts(0), theirMain);
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"only", "added"}));
    EXPECT_EQ(TextBoxBytes(), "first");
    EXPECT_EQ(Title(), "sample.gxt - Korvat_Editor") << "the document is the file";

    Trigger("Undo1");  // the file's state taken back: the user's, with what was typed
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"first typed", "second", "third"}));
    EXPECT_EQ(Texts(1), std::vector<std::string>{"only"});
    EXPECT_EQ(Title(), "sample.gxt* - Korvat_Editor");
    Trigger("Undo1");  // what was typed taken back
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"first", "second", "third"}));
    Trigger("Redo1");
    Trigger("Redo1");
    EXPECT_EQ(Texts(0), theirMain);
    EXPECT_EQ(Title(), "sample.gxt - Korvat_Editor");

    // Their file is now the one opened: saving over it asks nothing.
    Trigger("Undo1");
    Trigger("Save1");
    EXPECT_EQ(dialogs_.Choices().size(), 1u);
    EXPECT_EQ(StoredText(file_, 0, 0), "first typed");
    EXPECT_EQ(StoredText(file_, 1, 0), "only");
}

TEST_F(ChangedOnDisk, NoLeavesBothAsTheyAre) {
    OpenTypeAndChangeElsewhere();
    dialogs_.AnswerChoice(QStringLiteral("No"));
    Trigger("Save1");
    EXPECT_EQ(ReadFileBytes(file_), theirs_);
    EXPECT_EQ(Texts(0), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Label1()->text(), kSavePrompt);
    EXPECT_EQ(TextBoxBytes(), "first typed");
}

}  // namespace
}  // namespace korvat::testing
