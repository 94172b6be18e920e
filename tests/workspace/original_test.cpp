// The original beside the translation, without a window: pairing, the pane,
// marks, progress, Find Next Untranslated and the settings file.

#include <gtest/gtest.h>

#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/fixed_transcoding.h"
#include "transcoding/font_map.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::TempFolder;

class OriginalTest : public ::testing::Test {
  protected:
    OriginalTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        InitFixedTables();
        original_ = Write(
            "american.gxt",
            MakeDocument(
                {MakeTable("MAIN", {{0x1, "Hello"}, {0x2, "~r~Run"}, {0x3, "Stop"}, {0x4, "123"}}),
                 MakeTable("AUD", {{0x9, "Bang"}})}));
        translation_ = Write(
            "russian.gxt",
            MakeDocument({MakeTable("MAIN", {{0x1, "Hello"},
                                             {0x2, "~g~Beg"},
                                             {0x3, "\xD1\xF2\xEE\xEF"},
                                             {0x4, "123"},
                                             {0x5, "New"}}),
                          MakeTable("ONLY", {{0x9, "Bang"}}), MakeTable("AUD", {{0x9, "Bang"}})}));
    }

    std::filesystem::path Write(const std::string& name, GxtDocument doc) {
        const auto path = folder_ / name;
        WriteGxt(doc, path, false);
        return path;
    }
    void OpenBoth() {
        ASSERT_TRUE(work_.Open(translation_).Opened);
        ASSERT_TRUE(work_.OpenOriginal(original_).empty());
    }

    TempFolder folder_;
    Workspace work_;
    GxtDocument& doc_ = work_.Document();
    std::filesystem::path original_, translation_;
};

TEST_F(OriginalTest, ThePaneShowsTheOriginalsEntryOfTheSameTableAndHash) {
    OpenBoth();
    struct Case {
        int table, row;
        bool found;
        std::string text, tokens;
    };
    const Case cases[] = {
        {0, 0, true, "Hello", ""},  // untranslated: no token line
        {0, 1, true, "~r~Run", "Tokens: missing ~r~, extra ~g~"},
        {0, 2, true, "Stop", ""},
        {0, 4, false, "Not in the original", ""},  // the entry is missing
        {1, 0, false, "Not in the original", ""},  // the table is missing
        {2, 0, true, "Bang", ""},
    };
    for (const Case& c : cases) {
        const OriginalPane pane = work_.OriginalOf(c.table, c.row);
        EXPECT_EQ(pane.Found, c.found) << c.table << "/" << c.row;
        EXPECT_EQ(pane.Text, c.text) << c.table << "/" << c.row;
        EXPECT_EQ(pane.Tokens, c.tokens) << c.table << "/" << c.row;
    }
}

TEST_F(OriginalTest, DecodingAppliesToTheOriginalOnlyWhenAskedFor) {
    const auto cyrillic = Write(
        "ru-original.gxt", MakeDocument({MakeTable("MAIN", {{0x1, FixedEncode("\xE4\xE0")}})}));
    ASSERT_TRUE(work_.Open(translation_).Opened);
    work_.OpenOriginal(cyrillic);
    work_.ChooseGTASA(false);
    work_.ChooseUsedecoding(true);
    EXPECT_EQ(work_.OriginalOf(0, 0).Text, FixedEncode("\xE4\xE0"));  // as stored
    work_.ChooseDecodeOriginal(true);
    EXPECT_EQ(work_.OriginalOf(0, 0).Text, "\xE4\xE0");
}

TEST_F(OriginalTest, MarksAndProgressFollowTheDisplayOrder) {
    OpenBoth();
    using M = EntryMark;
    EXPECT_EQ(work_.MarksOf(0),
              (std::vector<M>{M::Untranslated, M::Tokens, M::None, M::None, M::NotInOriginal}));
    EXPECT_EQ(work_.MarksOf(1), (std::vector<M>{M::NotInOriginal}));
    doc_.Tables[0].SetOrder({4, 3, 2, 1, 0});
    EXPECT_EQ(work_.MarksOf(0),
              (std::vector<M>{M::NotInOriginal, M::None, M::None, M::Tokens, M::Untranslated}));
    EXPECT_EQ(work_.TableProgress(0).Translated, 4u);
    EXPECT_EQ(work_.TableProgress(0).Total, 5u);
    EXPECT_EQ(work_.FileProgress().Translated, 5u);  // AUD's Bang is untranslated
    EXPECT_EQ(work_.FileProgress().Total, 7u);
    work_.StoreText({0, 4, "\xCF\xF0\xE8\xE2\xE5\xF2"});  // row 4 is now entry 0
    EXPECT_EQ(work_.MarksOf(0)[4], M::None);
    EXPECT_EQ(work_.FileProgress().Translated, 6u);
    work_.ReplaceAll(0, "Bang", "Bah");
    EXPECT_EQ(work_.FileProgress().Translated, 7u);
    work_.CloseOriginal();
    EXPECT_TRUE(work_.MarksOf(0).empty());
}

// The counts kept for the status bar are made again once a text is stored
// or imported, without the marks being asked for in between.
TEST_F(OriginalTest, StoringOrImportingATextCountsItsTableAgain) {
    OpenBoth();
    EXPECT_EQ(work_.FileProgress().Translated, 5u);
    work_.StoreText({0, 0, "\xCF\xF0\xE8\xE2\xE5\xF2"});  // MAIN's Hello
    EXPECT_EQ(work_.TableProgress(0).Translated, 5u);
    EXPECT_EQ(work_.FileProgress().Translated, 6u);

    const auto file = folder_.Put("AUD.txt", TxtKeyField(0x9) + " || \xC1\xE0\xF5\r\n");
    Notices shown;
    EXPECT_EQ(work_.ImportFile(file, ExchangeFormat::Txt, shown).Replaced, 1);
    EXPECT_EQ(work_.TableProgress(2).Translated, 1u);
    EXPECT_EQ(work_.FileProgress().Translated, 7u);
}

// An odd number of "~" in the translation marks its entry, also where the
// text is the original's own without a letter; an odd "~" in the original
// alone marks nothing. 8-bit and 16-bit originals are compared differently.
TEST_F(OriginalTest, AnOddTildeInTheTranslationMarksItsEntry) {
    for (const std::uint32_t version : {kGxtVersionSA, kGxtVersionIV}) {
        const auto original =
            Write("odd-original.gxt",
                  MakeDocument(
                      version,
                      {MakeTable("MAIN",
                                 {{0x1, "1~2"}, {0x2, "~r~Go~"}, {0x3, "~r~Go"}, {0x4, "1~2~"}})}));
        const auto translation = Write(
            "odd.gxt",
            MakeDocument(
                version,
                {MakeTable("MAIN",
                           {{0x1, "1~2"}, {0x2, "~r~Idi"}, {0x3, "~r~Idi~"}, {0x4, "1~2~"}})}));
        ASSERT_TRUE(work_.Open(translation).Opened);
        ASSERT_TRUE(work_.OpenOriginal(original).empty());
        using M = EntryMark;
        EXPECT_EQ(work_.MarksOf(0), (std::vector<M>{M::Tokens, M::None, M::Tokens, M::None}))
            << std::hex << version;
        const std::string odd = "Tokens: an odd number of ~";
        const std::string lines[] = {odd, "", odd, ""};
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(work_.OriginalOf(0, row).Tokens, lines[row]) << std::hex << version << row;
    }
}

TEST_F(OriginalTest, FindNextUntranslatedGoesOnThroughTheTablesAndWrapsOnce) {
    OpenBoth();
    EXPECT_EQ(work_.NextUntranslated(0, 0), (RowRef{2, 0}));  // after MAIN's first, AUD's Bang
    EXPECT_EQ(work_.NextUntranslated(2, 0), (RowRef{0, 0}));  // wraps to the start
    EXPECT_EQ(work_.NextUntranslated(0, -1), (RowRef{0, 0}));
    work_.StoreText({2, 0, "\xC1\xE0\xF5"});
    EXPECT_EQ(work_.NextUntranslated(0, 0), (RowRef{0, 0}));  // the chosen entry comes last
    work_.StoreText({0, 0, "\xCF\xF0\xE8\xE2\xE5\xF2"});
    EXPECT_EQ(work_.NextUntranslated(0, 0), std::nullopt);
}

TEST_F(OriginalTest, AnUnreadableOriginalKeepsTheOneOpenBefore) {
    OpenBoth();
    const Notices shown = work_.OpenOriginal(folder_.Put("bad.gxt", "TABX"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Message);  // the reader's rejection
    EXPECT_FALSE(work_.OpenOriginal(folder_ / "none.gxt").empty());
    ASSERT_TRUE(work_.HasOriginal());
    EXPECT_EQ(work_.Source()->File(), original_);
}

TEST_F(OriginalTest, TheSettingsFileRemembersTheOriginalInItsOwnSection) {
    work_.Start();
    work_.OpenOriginal(original_);
    work_.Finish();
    const std::string ini = testing::ReadFile(folder_ / "Korvat_Editor.ini");
    EXPECT_NE(ini.find("[ORIGINAL]\r\nFile=" + testing::ToUtf8(original_) + "\r\n"),
              std::string::npos)
        << ini;

    EXPECT_TRUE(work_.Start().empty());
    ASSERT_TRUE(work_.HasOriginal());
    EXPECT_EQ(work_.Source()->File(), original_);

    std::filesystem::remove(original_);  // gone: not reopened, and forgotten on exit
    EXPECT_TRUE(work_.Start().empty());
    EXPECT_FALSE(work_.HasOriginal());
    work_.Finish();
    EXPECT_EQ(testing::ReadFile(folder_ / "Korvat_Editor.ini").find("ORIGINAL"), std::string::npos);
}

// The file's count, made on worker threads when the file is large, against
// the count of each table alone and against what the files were built to hold:
// every third entry untranslated, every fifth table lacking in the original.
TEST_F(OriginalTest, FileProgressEqualsTheSumOfItsTables) {
    struct Case {
        int tables;
        std::uint32_t entries;  // of table t: entries + 37 * t
        int chosen;             // the table whose marks are shown first, -1 for none
    };
    const Case cases[] = {
        {3, 10, -1},     // a few entries, counted on the calling thread
        {24, 4000, 5},   // more than one worker's share, marks made alongside
        {40, 3000, -1},  // every worker has many tables
        {2, 60000, 0},   // one large table beside the chosen one
    };
    for (const Case& c : cases) {
        std::vector<TTable> translated;
        std::vector<TTable> originals;
        std::size_t total = 0;
        std::size_t untranslated = 0;
        for (int t = 0; t < c.tables; ++t) {
            const std::string name = "T" + std::to_string(t);
            const std::uint32_t entries = c.entries + 37 * static_cast<std::uint32_t>(t);
            const bool inOriginal = t % 5 != 4;
            std::vector<testing::EntrySpec> ours;
            std::vector<testing::EntrySpec> theirs;
            for (std::uint32_t k = 1; k <= entries; ++k) {
                const bool same = k % 3 == 0;
                ours.push_back(
                    {k, same ? "Same " + std::to_string(k) : "\xC4\xE0 " + std::to_string(k)});
                theirs.push_back(
                    {k, same ? "Same " + std::to_string(k) : "Yes " + std::to_string(k)});
                if (same && inOriginal) ++untranslated;
            }
            total += entries;
            translated.push_back(MakeTable(name, ours));
            if (inOriginal) originals.push_back(MakeTable(name, theirs));
        }
        const auto translation = Write("many.gxt", MakeDocument(std::move(translated)));
        const auto original = Write("many-original.gxt", MakeDocument(std::move(originals)));
        ASSERT_TRUE(work_.Open(translation).Opened);
        ASSERT_TRUE(work_.OpenOriginal(original).empty());
        if (c.chosen >= 0) {
            ASSERT_FALSE(work_.MarksOf(c.chosen).empty());
        }
        const Progress file = work_.FileProgress();
        Progress summed;
        for (const TTable& table : doc_.Tables) summed += work_.Source()->ProgressOf(table);
        EXPECT_EQ(file.Total, total) << c.tables;
        EXPECT_EQ(file.Translated, total - untranslated) << c.tables;
        EXPECT_EQ(summed.Total, file.Total) << c.tables;
        EXPECT_EQ(summed.Translated, file.Translated) << c.tables;
        work_.CloseOriginal();
    }
}

// A large table's marks, made in one walk beside the original, against the
// mark of each entry found alone: untranslated, token differences, entries the
// original lacks, a run of the translation out of hash order, and a hash the
// original holds twice (its first entry is the one paired).
TEST_F(OriginalTest, MarksOfALargeTableEqualThoseOfEachEntryAlone) {
    constexpr std::uint32_t kEntries = 90001;
    std::vector<testing::EntrySpec> ours;
    std::vector<testing::EntrySpec> theirs;
    for (std::uint32_t k = 1; k <= kEntries; ++k) {
        const std::string n = std::to_string(k);
        // Hashes 60001..61000 come in falling order in the translation.
        const std::uint32_t hash = k > 60000 && k <= 61000 ? 121001 - k : k;
        const std::string m = std::to_string(hash);
        ours.push_back({hash, hash % 3 == 0   ? "Same " + m
                              : hash % 7 == 0 ? "~r~\xC4\xE0 " + m
                                              : "\xC4\xE0 " + m});
        if (hash % 11 == 0) continue;
        theirs.push_back({hash, hash % 3 == 0   ? "Same " + m
                                : hash % 7 == 0 ? "~g~Yes " + m
                                                : "Yes " + m});
        if (hash == 45000) theirs.push_back({hash, "Other " + m});
    }
    const auto translation = Write("large.gxt", MakeDocument({MakeTable("MAIN", ours)}));
    const auto original = Write("large-original.gxt", MakeDocument({MakeTable("MAIN", theirs)}));
    ASSERT_TRUE(work_.Open(translation).Opened);
    ASSERT_TRUE(work_.OpenOriginal(original).empty());

    const TTable& table = doc_.Tables[0];
    const std::vector<EntryMark> marks = work_.Source()->KeyMarks(table);
    ASSERT_EQ(marks.size(), table.Keys().size());
    std::size_t differing = 0;
    int kinds[4] = {};
    for (std::size_t k = 0; k < table.Keys().size(); ++k) {
        const std::optional<std::string_view> theirText =
            work_.Source()->TextFor("MAIN", table.Keys()[k].Hash);
        EntryMark alone = EntryMark::NotInOriginal;
        if (theirText) {
            switch (CheckEntry(table.Key(k).Text(), *theirText)) {
                case EntryCheck::Fine:
                    alone = EntryMark::None;
                    break;
                case EntryCheck::Untranslated:
                    alone = EntryMark::Untranslated;
                    break;
                case EntryCheck::Unbalanced:
                case EntryCheck::Tokens:
                    alone = EntryMark::Tokens;
                    break;
            }
        }
        if (marks[k] != alone) ++differing;
        ++kinds[static_cast<int>(alone)];
    }
    EXPECT_EQ(differing, 0u);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_GT(kinds[kind], 1000) << "every kind of mark occurs";
}

}  // namespace
}  // namespace korvat
