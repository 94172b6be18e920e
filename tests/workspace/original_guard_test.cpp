// The original beside the translation when it is not what it should be: cut
// short, of the other game, or sharing one long text among many entries.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/gxt_builders.h"
#include "tests/support/shared_text_gxt.h"
#include "tests/support/temp_folder.h"
#include "workspace/original.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::ReadFile;
using testing::TempFolder;
using testing::ToUtf8;

class OriginalGuard : public ::testing::Test {
  protected:
    OriginalGuard() : work_({folder_.Path() / "", folder_.Path() / ""}) {}
    std::filesystem::path Write(const std::string& name, GxtDocument doc) {
        const auto path = folder_ / name;
        WriteGxt(doc, path, false);
        return path;
    }
    // MAIN whole; AUD cut in its key records after its first entry; LAST
    // after it, so without entries.
    std::filesystem::path WriteCutOriginal() {
        const auto whole =
            Write("whole.gxt",
                  MakeDocument({MakeTable("MAIN", {{0x1, "Hello"}}),
                                MakeTable("AUD", {{0x1, "Bang"}, {0x2, "Boom"}, {0x3, "Pow"}}),
                                MakeTable("LAST", {{0x1, "End"}})}));
        std::string bytes = ReadFile(whole);
        // AUD's block: its name, "TKEY", the size, then the key records.
        const std::size_t records = bytes.find("AUD\0\0\0\0\0TKEY", 0, 12) + 16;
        bytes.resize(records + 8 + 4);  // one record whole, the second cut
        return folder_.Put("cut.gxt", bytes);
    }

    TempFolder folder_;
    Workspace work_;
};

TEST_F(OriginalGuard, ACutShortOriginalWarnsAsTheCompanionDoesAndItsCutEntriesAreUntranslated) {
    const auto translation = Write(
        "russian.gxt", MakeDocument({MakeTable("MAIN", {{0x1, "Privet"}, {0x7, "New"}}),
                                     MakeTable("AUD", {{0x1, "Bah"}, {0x2, "Bum"}, {0x3, "Pow"}}),
                                     MakeTable("LAST", {{0x1, "Konec"}})}));
    const auto original = WriteCutOriginal();
    ASSERT_TRUE(work_.Open(translation).Opened);
    const Notices shown = work_.OpenOriginal(original);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Warning);
    EXPECT_EQ(shown[0].Text, ToUtf8(original) +
                                 ": the file is cut short in table 2 (AUD); the tables after it "
                                 "are empty");
    ASSERT_TRUE(work_.HasOriginal());

    using M = EntryMark;
    EXPECT_EQ(work_.MarksOf(0), (std::vector<M>{M::None, M::NotInOriginal}))
        << "a whole table: an entry the original lacks is not in it";
    EXPECT_EQ(work_.MarksOf(1), (std::vector<M>{M::None, M::Untranslated, M::Untranslated}));
    EXPECT_EQ(work_.MarksOf(2), std::vector<M>{M::Untranslated});
    EXPECT_EQ(work_.FileProgress().Translated, 3u);
    EXPECT_EQ(work_.FileProgress().Total, 6u);
    const auto next = work_.NextUntranslated(1, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (RowRef{1, 1}));
}

TEST_F(OriginalGuard, AnOriginalOfTheOtherGameIsRefused) {
    const auto sa = Write("sa.gxt", MakeDocument({MakeTable("MAIN", {{0x1, "a"}})}));
    const auto iv = Write("iv.gxt", MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{0x1, "a"}})}));
    ASSERT_TRUE(work_.Open(sa).Opened);
    Notices shown = work_.OpenOriginal(iv);
    EXPECT_EQ(shown,
              (Notices{{Notice::Kind::Message,
                        "The original " + ToUtf8(iv) + " is a GTA IV file and " + ToUtf8(sa) +
                            " a GTA SA file: an original must be of the same game as "
                            "the translation."}}));
    EXPECT_FALSE(work_.HasOriginal());

    // Open beside no file, then a file of the other game: it is closed.
    work_.Close();
    ASSERT_TRUE(work_.OpenOriginal(iv).empty());
    const OpenResult opened = work_.Open(sa);
    ASSERT_TRUE(opened.Opened);
    ASSERT_EQ(opened.Shown.size(), 1u);
    EXPECT_NE(opened.Shown[0].Text.find("It is closed."), std::string::npos)
        << opened.Shown[0].Text;
    EXPECT_FALSE(work_.HasOriginal());
    ASSERT_TRUE(work_.Open(iv).Opened);
    EXPECT_TRUE(work_.OpenOriginal(iv).empty()) << "the same game is welcome";
}

// 32,768 entries sharing one text of 64 KiB of tokens, beside an original
// whose entries share another: one comparison and one token check in all,
// not one for each entry.
TEST(TextPairsOfSharedTexts, ATextSharedByEveryEntryIsComparedOnce) {
    constexpr int kEntries = 32768;
    const std::string mine = testing::TokenText(64 * 1024, 0);
    const std::string theirs = testing::TokenText(64 * 1024, 1);
    GxtDocument translation;
    ParseGxt(translation, testing::SharedTextGxt(kEntries, mine));
    GxtView view;
    ASSERT_TRUE(view.Parse(std::make_shared<std::string>(testing::SharedTextGxt(kEntries, theirs)))
                    .Accepted);
    const Original original("american.gxt", std::move(view));
    const TTable& table = translation.Tables[0];
    ASSERT_EQ(table.KeyCount(), kEntries);

    TextPairs pairs;
    const std::vector<EntryMark> marks = original.KeyMarks(table, nullptr, pairs);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), EntryMark::Tokens), kEntries);
    const Progress progress = original.ProgressOf(table, nullptr, pairs);
    EXPECT_EQ(progress.Translated, static_cast<std::size_t>(kEntries));
    EXPECT_EQ(pairs.Compared(), 1u);
    EXPECT_EQ(pairs.TokenChecks(), 1u);

    // Unshared texts: one comparison each, as before.
    GxtDocument plain = MakeDocument({MakeTable("MAIN", {{1, "~r~a"}, {2, "~r~b"}})});
    TextPairs each;
    original.KeyMarks(plain.Tables[0], nullptr, each);
    EXPECT_EQ(each.Compared(), 2u);
}

}  // namespace
}  // namespace korvat
