// The record of changes: every kind of change the workspace makes taken back
// and made again, byte for byte against the files it wrote; the saved point;
// the edits others build (tables, key order, data outside the document); and
// what follows a step (display order, progress against the original).

#include "workspace/change_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "document/CRC32u.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::Hashes;
using testing::MakeDocument;
using testing::MakeTable;
using testing::ReadFile;
using testing::RowNames;
using testing::TempFolder;
using testing::Texts;

class ChangeRecordTest : public ::testing::Test {
  protected:
    ChangeRecordTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        GxtDocument sample = MakeDocument(
            {MakeTable("MAIN", {{0x10, "first"}, {0x20, "Grove Street"}, {0x30, "third"}}),
             MakeTable("AUD", {{KeyHash("AUDNAME", true), "Grove Street end"}, {0x50, "x"}})});
        WriteGxt(sample, file_, false);
        EXPECT_TRUE(work_.Open(file_).Opened);
    }

    // The document's bytes as a save would write them.
    std::string Written() { return SerializeGxt(work_.Document()); }
    // Writes the file as Save does and returns what it holds.
    std::string Saved() {
        EXPECT_TRUE(work_.Save(TypedText{}).empty());
        return ReadFile(file_);
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "ru.gxt";
    Workspace work_;
    GxtDocument& doc_ = work_.Document();
};

// Each kind of change, saved after it; then all of them taken back one at a
// time and made again, the document's bytes at each step those of the file
// written at that step.
TEST_F(ChangeRecordTest, EveryKindOfChangeIsTakenBackAndMadeAgainByteForByte) {
    std::vector<std::string> files{ReadFile(file_)};
    std::vector<bool> changesFile;
    const auto step = [&](const char* what, bool changes, const auto& make) {
        make();
        EXPECT_EQ(work_.DiffersFromFile(), changes) << what;
        files.push_back(Saved());
        changesFile.push_back(changes);
        EXPECT_EQ(files.back() != files[files.size() - 2], changes) << what;
        EXPECT_FALSE(work_.DiffersFromFile()) << what;
    };
    Notices shown;
    step("entry saved", true, [&] { work_.StoreText(TypedText{0, 0, "typed  "}); });
    step("Replace All", true, [&] { work_.ReplaceAll(0, "Grove", "Grow"); });
    step("Add", true, [&] { ASSERT_TRUE(work_.AddEntry(0, "NEWKEY").Outcome.Added); });
    step("Delete", true, [&] { ASSERT_TRUE(work_.DeleteEntry(0, 2).Deleted); });
    step("learned name", false, [&] { work_.LearnName(EntryRef{0, 0}, "FIRST"); });
    step("txt import", true, [&] {
        work_.ImportFile(folder_.Put("MAIN.txt", "10 || from txt\r\n30 || also\r\n"),
                         ExchangeFormat::Txt, shown);
    });
    step("ntxt import", true, [&] {
        work_.ImportFile(folder_.Put("AUD.ntxt", "AUDNAME || from ntxt\r\n"), ExchangeFormat::Ntxt,
                         shown);
    });
    step("PO import", true, [&] {
        work_.ImportPoFile(folder_.Put("ru.po",
                                       "msgctxt \"MAIN/10\"\nmsgid \"a\"\nmsgstr \"from po\"\n\n"
                                       "msgctxt \"AUD/50\"\nmsgid \"b\"\nmsgstr \"y\"\n"),
                           shown);
    });
    ASSERT_EQ(work_.Changes().StepCount(), 8u) << "one step per change";
    EXPECT_EQ(Texts(doc_.Tables[1])[1], "y");

    for (std::size_t at = files.size() - 1; at > 0; --at) {
        ASSERT_TRUE(work_.CanUndo());
        work_.Undo();
        EXPECT_EQ(Written(), files[at - 1]) << "taken back to step " << at - 1;
        EXPECT_TRUE(work_.DiffersFromFile()) << at;
    }
    EXPECT_FALSE(work_.CanUndo());
    for (std::size_t at = 1; at < files.size(); ++at) {
        ASSERT_TRUE(work_.CanRedo());
        work_.Redo();
        EXPECT_EQ(Written(), files[at]) << "made again up to step " << at;
        EXPECT_EQ(work_.DiffersFromFile(), at + 1 < files.size()) << at;
    }
    EXPECT_FALSE(work_.CanRedo());
    EXPECT_EQ(RowNames(doc_.Tables[0])[0], "FIRST") << "the learned name is back";
}

TEST_F(ChangeRecordTest, NothingChangedKeepsNoStep) {
    work_.StoreText(TypedText{0, 0, "first"});  // the text it holds
    EXPECT_EQ(work_.ReplaceAll(0, "absent", "x").Changed.size(), 0u);
    EXPECT_FALSE(work_.AddEntry(0, "").Outcome.Added);
    EXPECT_FALSE(work_.CanUndo());
    EXPECT_FALSE(work_.DiffersFromFile());
}

TEST_F(ChangeRecordTest, TheSavedPointIsLostOnlyWhenAChangeReplacesTheStepsUndone) {
    work_.StoreText(TypedText{0, 0, "one"});
    Saved();
    work_.StoreText(TypedText{0, 0, "two"});
    work_.Undo();
    EXPECT_FALSE(work_.DiffersFromFile()) << "back at the saved point";
    work_.Undo();
    EXPECT_TRUE(work_.DiffersFromFile()) << "undone past the save";
    work_.Redo();
    EXPECT_FALSE(work_.DiffersFromFile());
    work_.Undo();
    work_.StoreText(TypedText{0, 0, "other"});
    work_.Undo();
    EXPECT_TRUE(work_.DiffersFromFile()) << "the step that led to the save is gone";
    work_.Redo();
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "other");
    EXPECT_TRUE(work_.DiffersFromFile());

    // Steps that change names only do not stand between the document and its file.
    Saved();
    work_.LearnName(EntryRef{0, 1}, "NAMED");
    Saved();
    work_.Undo();
    EXPECT_FALSE(work_.DiffersFromFile());
    work_.StoreText(TypedText{0, 1, "changed"});
    EXPECT_TRUE(work_.DiffersFromFile());
    work_.Undo();
    EXPECT_FALSE(work_.DiffersFromFile()) << "only a name stood between";
}

TEST_F(ChangeRecordTest, OpeningAndClosingEndTheHistorySavingKeepsIt) {
    work_.StoreText(TypedText{0, 0, "one"});
    Saved();
    EXPECT_TRUE(work_.CanUndo());
    EXPECT_TRUE(work_.SaveAs(folder_ / "copy.gxt", TypedText{}).Shown.empty());
    EXPECT_TRUE(work_.CanUndo()) << "Save As keeps it";
    EXPECT_FALSE(work_.DiffersFromFile());
    work_.Undo();
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "first");
    EXPECT_TRUE(work_.DiffersFromFile());

    ASSERT_TRUE(work_.Open(file_).Opened);
    EXPECT_FALSE(work_.CanUndo());
    EXPECT_FALSE(work_.CanRedo());
    work_.StoreText(TypedText{0, 0, "two"});
    work_.Close();
    EXPECT_FALSE(work_.CanUndo());
    EXPECT_FALSE(work_.DiffersFromFile());
}

// An add to a table whose entries were not in hash order sorts the whole
// table; taking it back gives the entries their old places.
TEST_F(ChangeRecordTest, AnAddThatSortedItsTableIsTakenBackToTheOldOrder) {
    GxtDocument unsorted =
        MakeDocument({MakeTable("MAIN", {{0x30, "c"}, {0x10, "a"}, {0x20, "b"}, {0x10, "twin"}})});
    WriteGxt(unsorted, file_, false);
    ASSERT_TRUE(work_.Open(file_).Opened);
    const std::string before = Written();
    ASSERT_TRUE(work_.AddEntry(0, "NEWKEY").Outcome.Added);
    const std::string after = Written();
    const std::vector<std::string> textsAfter = Texts(doc_.Tables[0]);
    work_.Undo();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Hashes(doc_.Tables[0]), (std::vector<std::uint32_t>{0x30, 0x10, 0x20, 0x10}));
    work_.Redo();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(Texts(doc_.Tables[0]), textsAfter);
}

// With key names shown the rows stay sorted by name through Undo and Redo,
// and the row to show is the entry's.
TEST_F(ChangeRecordTest, TheDisplayOrderFollowsEachStep) {
    work_.SetKeyNamesActive(true);
    work_.LearnName(EntryRef{0, 0}, "ZED");
    work_.LearnName(EntryRef{0, 2}, "MID");
    const std::vector<std::string> named = {"20", "MID", "ZED"};
    EXPECT_EQ(RowNames(doc_.Tables[0]), named);
    ASSERT_TRUE(work_.AddEntry(0, "ALPHA").Outcome.Added);
    const std::vector<std::string> added = {"20", "ALPHA", "MID", "ZED"};
    EXPECT_EQ(RowNames(doc_.Tables[0]), added);
    EXPECT_EQ(work_.Undo().value_or(RowRef{}).TableRow, 0);
    EXPECT_EQ(RowNames(doc_.Tables[0]), named);
    EXPECT_EQ(work_.Redo(), (RowRef{0, 1}));
    EXPECT_EQ(RowNames(doc_.Tables[0]), added);
    work_.Undo();
    work_.Undo();
    EXPECT_EQ(RowNames(doc_.Tables[0]), (std::vector<std::string>{"20", "30", "ZED"}));
}

TEST_F(ChangeRecordTest, ProgressAgainstTheOriginalFollowsEachStep) {
    GxtDocument original = MakeDocument(
        {MakeTable("MAIN", {{0x10, "first"}, {0x20, "Grove Street"}, {0x30, "third"}})});
    WriteGxt(original, folder_ / "en.gxt", false);
    ASSERT_TRUE(work_.OpenOriginal(folder_ / "en.gxt").empty());
    EXPECT_EQ(work_.TableProgress(0).Translated, 0u);
    const std::size_t fileBefore = work_.FileProgress().Translated;
    work_.StoreText(TypedText{0, 0, "ïåðåâîä"});
    EXPECT_EQ(work_.TableProgress(0).Translated, 1u);
    EXPECT_NE(work_.MarksOf(0)[0], EntryMark::Untranslated);
    work_.Undo();
    EXPECT_EQ(work_.TableProgress(0).Translated, 0u);
    EXPECT_EQ(work_.FileProgress().Translated, fileBefore);
    EXPECT_EQ(work_.MarksOf(0)[0], EntryMark::Untranslated);
    work_.Redo();
    EXPECT_EQ(work_.TableProgress(0).Translated, 1u);
    EXPECT_EQ(work_.FileProgress().Translated, fileBefore + 1);
}

// A change built by hand: tables in and out, entries moved, data kept
// outside the document, all one step, made in order and taken back in the
// reverse order.
TEST_F(ChangeRecordTest, ABuiltChangeOfManyKindsIsOneStep) {
    std::vector<std::string> outside;
    const std::string before = Written();
    TableImage added;
    std::memcpy(added.Name.data(), "NEW", 3);
    added.Entries = {{0x70, "seven", std::nullopt}, {0x80, "eight", std::string("EIGHT")}};
    Change change;
    change.InsertTable(1, added);
    change.SetText(1, 0, "SEVEN");  // the table just inserted
    change.ReorderKeys(0, {2, 0, 1});
    change.RemoveEntry(0, 1);
    change.InsertEntry(2, 2, EntryImage{0x90, "nine", std::nullopt});
    change.RemoveTable(0);
    change.Outside([&] { outside.push_back("made"); }, [&] { outside.push_back("taken back"); });
    work_.Commit(std::move(change));

    ASSERT_EQ(doc_.TableCount(), 2);
    EXPECT_EQ(TableName(doc_.Tables[0]), "NEW");
    EXPECT_EQ(Texts(doc_.Tables[0]), (std::vector<std::string>{"SEVEN", "eight"}));
    EXPECT_EQ(RowNames(doc_.Tables[0])[1], "EIGHT");
    EXPECT_EQ(Texts(doc_.Tables[1]), (std::vector<std::string>{"Grove Street end", "x", "nine"}));
    EXPECT_TRUE(work_.DiffersFromFile());
    const std::string after = Written();

    const std::optional<RowRef> shown = work_.Undo();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(shown, (RowRef{1, 0})) << "where the first edit was";
    EXPECT_FALSE(work_.DiffersFromFile());
    work_.Redo();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(outside, (std::vector<std::string>{"made", "taken back", "made"}));
}

// An edit that names what is not there leaves the document as it was and
// keeps nothing.
TEST_F(ChangeRecordTest, AChangeThatFailsIsTakenBackWhole) {
    const std::string before = Written();
    int outside = 0;
    Change change;
    change.SetText(0, 0, "changed");
    change.Outside([&] { ++outside; }, [&] { --outside; });
    change.RemoveEntry(0, 7);
    EXPECT_THROW(work_.Commit(std::move(change)), std::out_of_range);
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(work_.CanUndo());
}

// Names alone do not make the document differ; an outside edit does only
// when it says so.
TEST_F(ChangeRecordTest, OnlyEditsOfWhatTheFileHoldsMakeItDiffer) {
    struct Case {
        const char* what;
        Change change;
        bool differs;
    };
    Change named;
    named.SetName(0, 0, "NAMED");
    Change unnamed;
    unnamed.SetName(0, 0, std::nullopt);
    Change states;
    states.Outside([] {}, [] {});
    Change written;
    written.Outside([] {}, [] {}, true);
    Case cases[] = {{"name", std::move(named), false},
                    {"hexadecimal name", std::move(unnamed), false},
                    {"outside data", std::move(states), false},
                    {"outside data written with the file", std::move(written), true}};
    for (Case& c : cases) {
        ASSERT_TRUE(work_.Open(file_).Opened);
        work_.Commit(std::move(c.change));
        EXPECT_TRUE(work_.CanUndo()) << c.what;
        EXPECT_EQ(work_.DiffersFromFile(), c.differs) << c.what;
    }
}

}  // namespace
}  // namespace korvat
