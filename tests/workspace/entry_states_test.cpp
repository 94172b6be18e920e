// The entry states in the workspace: read and written with the file, each
// change a step of Undo, what they do to the marks, the counts and Find Next
// Untranslated, and the update to a new original.

#include <gtest/gtest.h>

#include "interchange/project_file.h"
#include "tests/support/entry_records.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::ReadFile;
using testing::Rec;
using testing::TempFolder;
using testing::Texts;

// Six bytes above 0x7F, written as escapes so that the encoding of this source cannot change them.
// They serve as a text that differs from the English "Hello".
const char kPrivet[] = "\xCF\xF0\xE8\xE2\xE5\xF2";

// A translation beside its original, with four entries of the same keys. Rows count from 0, so key
// 0x3 is row 2. Its text alone differs from the English; the other three count as untranslated
// until a test changes them.
class EntryStatesTest : public ::testing::Test {
  protected:
    EntryStatesTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        original_ = Write(
            "american.gxt",
            MakeDocument({MakeTable(
                "MAIN",
                {{0x1, "Hello"}, {0x2, "Vice City"}, {0x3, "Press ~k~ now"}, {0x4, "Stop"}})}));
        translation_ = Write(
            "russian.gxt",
            MakeDocument({MakeTable(
                "MAIN", {{0x1, "Hello"}, {0x2, "Vice City"}, {0x3, "Zhmi ~k~"}, {0x4, "Stop"}})}));
    }

    // Called again with a name already used, it replaces that file on disk behind the workspace's
    // back, as another program would.
    std::filesystem::path Write(const std::string& name, GxtDocument doc) {
        const auto path = folder_ / name;
        WriteGxt(doc, path, false);
        return path;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
    // would still run.
    void OpenBoth() {
        ASSERT_TRUE(work_.Open(translation_).Opened);
        ASSERT_TRUE(work_.OpenOriginal(original_).empty());
    }
    EntryState StateAtRow(int row) const { return work_.StatusOf(0, row).State; }

    TempFolder folder_;
    Workspace work_;
    std::filesystem::path original_, translation_;
};

TEST_F(EntryStatesTest, StatesSteerTheMarksTheCountsAndFindNext) {
    EntryStates states;
    // Written before OpenBoth, because the states are read from the project file when the
    // translation is opened.
    states.Set({"MAIN", 0x3}, Rec().State(EntryState::NeedsReview).Earlier("Press ~k~").Done());
    WriteProjectFile(translation_, states);
    OpenBoth();
    using M = EntryMark;
    // Row 2 has a text of its own, yet its state outranks that: it is marked for review and not
    // counted as translated.
    EXPECT_EQ(work_.MarksOf(0),
              (std::vector<M>{M::Untranslated, M::Untranslated, M::NeedsReview, M::Untranslated}));
    EXPECT_EQ(work_.FileProgress().Translated, 0u);
    EXPECT_EQ(work_.NextUntranslated(0, 1), (RowRef{0, 2}));  // needs review

    // Four ways to settle an entry, one for each row: keep the English, leave it out, give it a
    // text, confirm the review.
    work_.ToggleEntryState(0, 1, EntryState::KeepOriginal);
    work_.ToggleEntryState(0, 3, EntryState::NotForTranslation);
    work_.StoreText({0, 0, kPrivet});
    work_.MarkReviewed(0, 2);
    EXPECT_EQ(work_.MarksOf(0), (std::vector<M>{M::None, M::None, M::None, M::None}));
    EXPECT_EQ(work_.FileProgress().Translated, 3u);
    EXPECT_EQ(work_.FileProgress().Total, 3u);  // "not for translation" left out
    EXPECT_EQ(work_.NextUntranslated(0, 0), std::nullopt);

    work_.ToggleEntryState(0, 1, EntryState::KeepOriginal);  // given again: taken off
    EXPECT_EQ(StateAtRow(1), EntryState::None);
    EXPECT_EQ(work_.NextUntranslated(0, 0), (RowRef{0, 1}));
}

TEST_F(EntryStatesTest, EachChangeIsAStepOfUndoAndIsWrittenWithTheFile) {
    OpenBoth();
    work_.ToggleEntryState(0, 1, EntryState::KeepOriginal);
    EXPECT_TRUE(work_.DiffersFromFile());
    // The blanks at both ends are cut off before the note is stored.
    work_.SetNote(0, 2, "  \xEA\xEE\xF0\xEE\xF7\xE5  ");
    EXPECT_EQ(work_.StatusOf(0, 2).Note, "\xEA\xEE\xF0\xEE\xF7\xE5");
    // Takes back the note and leaves the earlier toggle, which shows that the two are separate
    // steps.
    work_.Undo();
    EXPECT_EQ(work_.StatusOf(0, 2).Note, "");
    EXPECT_EQ(StateAtRow(1), EntryState::KeepOriginal);
    work_.Undo();
    EXPECT_EQ(StateAtRow(1), EntryState::None);
    // With both steps undone the states equal those of the file again, so there is nothing to
    // save.
    EXPECT_FALSE(work_.DiffersFromFile());
    work_.Redo();
    work_.Redo();

    EXPECT_TRUE(work_.Save({0, 0, ""}).empty());
    EXPECT_FALSE(work_.DiffersFromFile());
    const EntryStates written = ReadProjectFile(translation_);
    EXPECT_EQ(written.StateOf({"MAIN", 0x2}), EntryState::KeepOriginal);
    EXPECT_EQ(written.Find({"MAIN", 0x3})->Note, "\xEA\xEE\xF0\xEE\xF7\xE5");

    work_.Close();
    ASSERT_TRUE(work_.Open(translation_).Opened);
    // Compares the states as a whole, so anything the project file failed to carry would show
    // here.
    EXPECT_EQ(work_.States(), written);

    const auto copy = folder_ / "copy.gxt";
    ASSERT_EQ(work_.SaveAs(copy, {0, 0, ""}).Status, SaveAsStatus::Written);
    // Save As writes a project file beside the copy too, byte for byte the same as the first.
    EXPECT_EQ(ReadFile(ProjectFilePath(copy)), ReadFile(ProjectFilePath(translation_)));
}

TEST_F(EntryStatesTest, SavingAnEntryMarksItReviewedAndRecordsTheEnglishBeside) {
    EntryStates states;
    states.Set({"MAIN", 0x3}, Rec().State(EntryState::NeedsReview).Earlier("Press ~k~").Done());
    WriteProjectFile(translation_, states);
    OpenBoth();
    // Storing counts as the review even when the text stays the same, and it is a step of its own
    // for Undo.
    work_.StoreText({0, 2, "Zhmi ~k~"});  // the same text, saved
    EXPECT_EQ(StateAtRow(2), EntryState::None);
    work_.StoreText({0, 3, "Stoy"});
    // The hash of the English that stood beside the entry when it was stored, here "Stop".
    EXPECT_EQ(work_.States().Find({"MAIN", 0x4})->OriginalHash, OriginalTextHash("Stop"));
    // The entry had no record before it was stored, so Undo must remove the whole record and not
    // leave an empty one.
    work_.Undo();
    EXPECT_EQ(work_.States().Find({"MAIN", 0x4}), nullptr);
    work_.Undo();
    EXPECT_EQ(StateAtRow(2), EntryState::NeedsReview);
}

TEST_F(EntryStatesTest, ADeletedEntryTakesItsStateAlongAndUndoBringsBoth) {
    OpenBoth();
    work_.SetNote(0, 3, "gone soon");
    ASSERT_TRUE(work_.DeleteEntry(0, 3).Deleted);
    EXPECT_EQ(work_.States().Find({"MAIN", 0x4}), nullptr);
    // One Undo must restore the entry and its record together, or the note would be lost or left
    // without its entry.
    work_.Undo();
    EXPECT_EQ(work_.Document().Tables[0].KeyCount(), 4);
    EXPECT_EQ(work_.StatusOf(0, 3).Note, "gone soon");
}

TEST_F(EntryStatesTest, ThePaneOfAnEntryThatNeedsReviewShowsWhatChanged) {
    EntryStates states;
    states.Set({"MAIN", 0x3},
               Rec().State(EntryState::NeedsReview).Earlier("Press ~k~ soon").Done());
    WriteProjectFile(translation_, states);
    OpenBoth();
    const EntryStatus status = work_.StatusOf(0, 2);
    EXPECT_EQ(status.Earlier, std::optional<std::string>("Press ~k~ soon"));
    // Each span is a start and a length. "Press ~k~ " takes 10 characters, so "soon" is {10, 4} in
    // the earlier English and "now" is {10, 3} in the present one.
    EXPECT_EQ(status.Changed.Before, (std::vector<WordSpan>{{10, 4}}));
    EXPECT_EQ(status.Changed.After, (std::vector<WordSpan>{{10, 3}}));
    EXPECT_EQ(work_.OriginalOf(0, 2).Text.substr(10, 3), "now");
}

// Follows one unreadable project file through Open, Save and an update; its bytes must outlast all
// three, so that the user can still repair it by hand.
TEST_F(EntryStatesTest, AProjectFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string broken = "korvat-project 1\n\n<<<<<<< ours\n";
    folder_.Put("russian.gxt.korvat", broken);
    const OpenResult opened = work_.Open(translation_);
    ASSERT_TRUE(opened.Opened);
    ASSERT_EQ(opened.Shown.size(), 1u);
    EXPECT_EQ(opened.Shown[0].What, Notice::Kind::Warning);
    // The merge marker stands on the third line, after the header and an empty line, and the
    // warning points there.
    EXPECT_NE(opened.Shown[0].Text.find("russian.gxt.korvat:3"), std::string::npos);
    const Notices saved = work_.Save({0, 0, kPrivet});
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].What, Notice::Kind::Warning);
    EXPECT_EQ(ReadFile(ProjectFilePath(translation_)), broken);
    // The text itself is still accepted; what the warning concerns is the states.
    EXPECT_EQ(Texts(work_.Document().Tables[0])[0], kPrivet);
    // Nor is an update made whose states could not be saved.
    const UpdateResult update = work_.UpdateToNewOriginal(original_);
    EXPECT_FALSE(update.Updated);
    ASSERT_EQ(update.Shown.size(), 1u);
    EXPECT_NE(update.Shown[0].Text.find("Nothing was updated."), std::string::npos);
}

TEST_F(EntryStatesTest, ReloadTakesTheStatesTheOtherProgramWroteAndUndoBringsMineBack) {
    OpenBoth();
    work_.SetNote(0, 1, "mine");
    // Another program (an update, a merge) rewrote the file and its states.
    Write("russian.gxt",
          MakeDocument({MakeTable(
              "MAIN", {{0x1, "Privet"}, {0x2, "Vice City"}, {0x3, "Zhmi ~k~"}, {0x4, "Stop"}})}));
    // Does not contain the note "mine", so the two sets of states can be told apart after the
    // reload.
    EntryStates theirs;
    theirs.Set({"MAIN", 0x4}, Rec().State(EntryState::NotForTranslation).Done());
    WriteProjectFile(translation_, theirs);
    const std::string theirFile = ReadFile(ProjectFilePath(translation_));

    EXPECT_TRUE(work_.Reload({0, 0, "Hello"}).empty());
    EXPECT_EQ(work_.States(), theirs);
    EXPECT_EQ(work_.MarksOf(0)[3], EntryMark::None) << "not for translation";
    // Text and states now both come from disk, so the reload itself does not count as a change.
    EXPECT_FALSE(work_.DiffersFromFile());
    // The text passed is the one just reloaded, so the save has nothing of its own to add to their
    // states.
    EXPECT_TRUE(work_.Save({0, 0, "Privet"}).empty());
    EXPECT_EQ(ReadFile(ProjectFilePath(translation_)), theirFile) << "their states kept";

    // The reload is a step like any other, even after a save. Undo restores the states from before
    // it, which now differ from what is on disk.
    work_.Undo();
    EXPECT_EQ(work_.StatusOf(0, 1).Note, "mine");
    EXPECT_EQ(work_.States().Find({"MAIN", 0x4}), nullptr);
    EXPECT_TRUE(work_.DiffersFromFile());
}

TEST_F(EntryStatesTest, ReloadKeepsTheStatesWhenTheProjectFileCannotBeReadAndNeverWritesIt) {
    OpenBoth();
    work_.SetNote(0, 1, "mine");
    const std::string broken = "korvat-project 1\n\n<<<<<<< ours\n";
    folder_.Put("russian.gxt.korvat", broken);
    const Notices shown = work_.Reload({0, 0, "Hello"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Warning);
    EXPECT_NE(shown[0].Text.find("russian.gxt.korvat:3"), std::string::npos);
    EXPECT_EQ(work_.StatusOf(0, 1).Note, "mine");
    // What this save reports is not checked here; what matters is that the broken file keeps its
    // bytes.
    work_.Save({0, 0, "Hello"});
    EXPECT_EQ(ReadFile(ProjectFilePath(translation_)), broken);
}

TEST_F(EntryStatesTest, AnUpdateIsOneStepAndOpensTheNewOriginalBeside) {
    OpenBoth();
    work_.StoreText({0, 2, "Zhmi ~k~!"});  // translated against "Press ~k~ now"
    const auto fresh = Write(
        "american-2.gxt",
        MakeDocument(
            {MakeTable("MAIN", {{0x1, "Hello!"}, {0x3, "Press ~k~ at once"}, {0x5, "New"}})}));
    const UpdateResult update = work_.UpdateToNewOriginal(fresh);
    ASSERT_TRUE(update.Updated);
    // Key 0x5 is new, 0x3 has changed English, 0x2 and 0x4 are gone. Key 0x1 counts as unchanged:
    // it was never translated, so it simply takes the new "Hello!".
    EXPECT_EQ(update.Shown.at(0).Text, "1 new, 1 changed, 2 obsolete, 1 unchanged");
    EXPECT_EQ(Texts(work_.Document().Tables[0]),
              (std::vector<std::string>{"Hello!", "Zhmi ~k~!", "New"}));
    EXPECT_EQ(work_.Source()->File(), fresh);
    // Key 0x3 has moved up from row 2 to row 1, since 0x2 is no longer in the table.
    EXPECT_EQ(StateAtRow(1), EntryState::NeedsReview);
    EXPECT_EQ(work_.StatusOf(0, 1).Earlier, std::optional<std::string>("Press ~k~ now"));
    // The text of a dropped entry is not thrown away but kept among the states under its old key.
    EXPECT_EQ(work_.States().Obsolete().at({"MAIN", 0x4}), "Stop");
    EXPECT_TRUE(work_.DiffersFromFile());

    // Texts, states and the original beside them must return together; a mix would compare the old
    // texts with the wrong English.
    work_.Undo();
    EXPECT_EQ(Texts(work_.Document().Tables[0]),
              (std::vector<std::string>{"Hello", "Vice City", "Zhmi ~k~!", "Stop"}));
    EXPECT_EQ(work_.Source()->File(), original_);
    EXPECT_EQ(StateAtRow(2), EntryState::None);
    EXPECT_TRUE(work_.States().Obsolete().empty());
    work_.Redo();
    EXPECT_EQ(work_.Source()->File(), fresh);
    EXPECT_EQ(StateAtRow(1), EntryState::NeedsReview);

    // A GTA IV original cannot update an SA translation. The refusal must leave the original
    // opened by the update in place.
    const auto iv = Write("iv.gxt", MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{1, "x"}})}));
    const UpdateResult refused = work_.UpdateToNewOriginal(iv);
    EXPECT_FALSE(refused.Updated);
    ASSERT_EQ(refused.Shown.size(), 1u);
    EXPECT_NE(refused.Shown[0].Text.find("Nothing was updated."), std::string::npos);
    EXPECT_EQ(work_.Source()->File(), fresh);
}

}  // namespace
}  // namespace korvat
