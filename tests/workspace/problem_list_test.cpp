// The Problems list against the original, the background spelling that
// fills it, and Config -> Checks in the settings file.
#include "workspace/problem_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "spelling/word_list.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/cp1251.h"
#include "transcoding/fixed_transcoding.h"
#include "workspace/ini_file.h"
#include "workspace/spelling_worker.h"
#include "workspace/statistics.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::TempFolder;

// Windows-1251: привет, синхронизаtор (a Latin t), Сиджей (a name).
const std::string kHello = "\xEF\xF0\xE8\xE2\xE5\xF2";
const std::string kMixed = "\xF1\xE8\xED\xF5\xF0\xEE\xED\xE8\xE7\xE0t\xEE\xF0";
const std::string kName = "\xD1\xE8\xE4\xE6\xE5\xE9";

// Fixture with a small original and translation that differ in one known way per check. Nothing is
// opened by the constructor, so a test can look at an empty workspace first and call OpenBoth when
// it needs the pair.
class ProblemListTest : public ::testing::Test {
  protected:
    ProblemListTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        InitFixedTables();
        original_ =
            Write("american.gxt",
                  MakeDocument(
                      {MakeTable("MAIN",
                                 {{0x1, "Hello."}, {0x2, "~r~Run"}, {0x3, "Stop"}, {0x4, "Gone"}}),
                       MakeTable("AUD", {{0x9, "Bang"}})}));
        // MAIN is written out of hash order on purpose: 03, 01, 02, 05 are rows 0 to 3, so an
        // expected row number shows that display order is followed and not the order of the
        // hashes. Entry 04 and the table AUD stand only in the original, entry 05 and the table
        // ONLY only here.
        translation_ =
            Write("russian.gxt", MakeDocument({MakeTable("MAIN", {{0x3, kName + "  " + kHello},
                                                                  {0x1, kHello + "!"},
                                                                  {0x2, "~g~" + kMixed},
                                                                  {0x5, "New"}}),
                                               MakeTable("ONLY", {{0x9, "Bang"}})}));
    }
    std::filesystem::path Write(const std::string& name, GxtDocument doc) {
        const auto path = folder_ / name;
        WriteGxt(doc, path, false);
        return path;
    }
    // Returns void because the ASSERT macros of GoogleTest can only be used in a function that
    // does.
    void OpenBoth() {
        ASSERT_TRUE(work_.Open(translation_).Opened);
        ASSERT_TRUE(work_.OpenOriginal(original_).empty());
    }
    // Each group as "KIND: TABLE/ENTRY/row DETAIL, ...".
    static std::vector<std::string> Shown(const ProblemList& list) {
        // Turns the groups into plain lines, so that one comparison checks kinds, order, rows and
        // details together. Details are Windows-1251 like the texts and are converted, which keeps
        // a failure message readable.
        std::vector<std::string> lines;
        for (const ProblemGroup* group : list.Groups()) {
            std::string line = std::string(CheckKindOf(group->Kind).Name) + ":";
            for (const Problem& p : group->Items) {
                line += " " + p.Table + "/" + p.Entry + "/" + std::to_string(p.Row.EntryRow);
                if (!p.Detail.empty()) line += " " + Cp1251ToUtf8(p.Detail);
            }
            lines.push_back(line);
        }
        return lines;
    }

    // Has to stand before work_, since members are made in the order of declaration and work_ is
    // given this folder's path.
    TempFolder folder_;
    Workspace work_;
    std::filesystem::path original_, translation_;
};

TEST_F(ProblemListTest, EveryFindingOfTheFileIsGroupedByKindInDisplayOrder) {
    ProblemList list;
    // A list that was never refreshed counts as stale, even against a workspace with no file open.
    EXPECT_TRUE(list.Stale(work_));
    list.Refresh(work_, nullptr);
    EXPECT_TRUE(list.Groups().empty());  // no file, no original
    OpenBoth();
    EXPECT_TRUE(list.Stale(work_));
    list.Refresh(work_, nullptr);
    EXPECT_FALSE(list.Stale(work_));
    // Something absent from the translation has no row to go to and shows -1, as MAIN/04 does. A
    // table that only one side has gives a single line for the table; the entry 09 inside AUD or
    // ONLY is not listed again. MAIN/03 has two spaces between its words, and MAIN/01 ends in "!"
    // where the original has a full stop.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{
                               "missing-table: AUD//-1",
                               "extra-table: ONLY//-1",
                               "missing: MAIN/04/-1",
                               "extra: MAIN/05/3",
                               "tokens: MAIN/02/2 missing ~r~; extra ~g~",
                               "spaces: MAIN/03/0 double",
                               "ending: MAIN/01/1 original ., translation !",
                           }));
    EXPECT_EQ(list.Count(), 7u);
    // Refresh was given no worker, so no spelling answers are awaited.
    EXPECT_FALSE(list.SpellingPending());
}

TEST_F(ProblemListTest, TheListIsStaleAfterEveryChangeAndFollowsTheChecksChosen) {
    OpenBoth();
    ProblemList list;
    list.Refresh(work_, nullptr);
    // Row 1 is entry 01. Its text now ends in a full stop like "Hello.", so the ending group goes
    // and 7 findings become 6.
    work_.StoreText(TypedText{0, 1, kHello + "."});  // the ending mended
    EXPECT_TRUE(list.Stale(work_));
    list.Refresh(work_, nullptr);
    EXPECT_EQ(list.Count(), 6u);

    // One rule per line: a table and entry pattern, a tab, then the greatest length. This one
    // limits every entry of MAIN to 5 characters.
    const auto rules = folder_.Put("rules.txt", "MAIN/*\t5\n");
    CheckSettings settings;
    settings.Enabled.Set(FindingKind::Missing, false);
    settings.Enabled.Set(FindingKind::MissingTable, false);
    settings.RulesFile = rules;
    EXPECT_TRUE(work_.ChooseChecks(settings).empty());
    EXPECT_TRUE(list.Stale(work_));
    list.Refresh(work_, nullptr);
    // The two kinds switched off are gone and the length group is new. MAIN/03 is 6 + 2 + 6 = 14
    // characters and MAIN/01 is 6 + 1 = 7. MAIN/02 counts 13 because the token ~g~ is left out.
    // "New" has 3 and stays within the limit.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{
                               "extra-table: ONLY//-1",
                               "extra: MAIN/05/3",
                               "tokens: MAIN/02/2 missing ~r~; extra ~g~",
                               "spaces: MAIN/03/0 double",
                               "length: MAIN/03/0 14 > 5 characters MAIN/01/1 7 > 5 characters "
                               "MAIN/02/2 13 > 5 characters",
                           }));

    // A rules file that cannot be read is reported; the length check then has no rules.
    settings.RulesFile = folder_ / "none.txt";
    EXPECT_EQ(work_.ChooseChecks(settings).size(), 1u);
    // The rule read from the earlier file must not stay in force once another file was chosen.
    EXPECT_TRUE(work_.LengthRules().empty());
}

TEST_F(ProblemListTest, AnEntryKeptAsTheOriginalIsNoLongerUntranslatedInTheListOrTheCounts) {
    OpenBoth();
    work_.StoreText(TypedText{0, 1, "Hello."});  // the original's text again
    ProblemList list;
    list.Refresh(work_, nullptr);
    ASSERT_FALSE(list.Groups().empty());
    const std::vector<std::string> before = Shown(list);
    EXPECT_NE(std::find(before.begin(), before.end(), "untranslated: MAIN/01/1"), before.end());
    EXPECT_EQ(FileStatistics(work_)[0].Untranslated, 1u);

    // Only the state of the entry changes here, not its text, and that alone has to make the list
    // stale.
    work_.ToggleEntryState(0, 1, EntryState::KeepOriginal);
    EXPECT_TRUE(list.Stale(work_));
    list.Refresh(work_, nullptr);
    for (const std::string& line : Shown(list))
        EXPECT_EQ(line.find("untranslated"), std::string::npos);
    const TableStatistics main = FileStatistics(work_)[0];
    EXPECT_EQ(main.Untranslated, 0u);
    // All four entries of MAIN count as translated: 01 through its state, and 05 although the
    // original has no such entry.
    EXPECT_EQ(main.Translated, 4u);
}

TEST_F(ProblemListTest, SpellingComesInFromTheWorkerWithTheUsersWords) {
    OpenBoth();
    // The test makes no "data" folder itself, so adding the first word has to cope with a list
    // that does not exist yet.
    const auto words = folder_ / "data" / "words.txt";
    SpellingWorker worker(KORVAT_TEST_PROGRAM_DIR, words);
    // The dictionary is loaded in the background, so Dictionary() is looked at only after this
    // wait.
    worker.WaitUntilLoaded();
    ASSERT_NE(worker.Dictionary(), nullptr) << worker.Failure();
    ProblemList list;
    // Given a worker, Refresh hands the words over and returns with the spelling still pending.
    // TakeSpelling is then polled until it returns true, and the spelling group appears after the
    // other kinds.
    list.Refresh(work_, &worker);
    EXPECT_TRUE(list.SpellingPending());
    while (!list.TakeSpelling(worker)) std::this_thread::yield();
    EXPECT_EQ(Shown(list).back(),
              "spelling: MAIN/03/0 " + Cp1251ToUtf8(kName) + " MAIN/02/2 " + Cp1251ToUtf8(kMixed));
    EXPECT_EQ(worker.Progress().Done, worker.Progress().Total);

    // Add to Dictionary: known at once, and kept in the user's list in UTF-8.
    EXPECT_TRUE(worker.AddToDictionary(kName).empty());
    EXPECT_TRUE(worker.Dictionary()->Knows(kName));
    // The word is passed in Windows-1251 but stored in UTF-8, one to a line; ReadWordList below
    // converts it back. Adding it a second time succeeds without writing another line.
    EXPECT_EQ(files::ReadWholeFile(words), Cp1251ToUtf8(kName) + "\n");
    EXPECT_TRUE(worker.AddToDictionary(kName).empty());  // once
    EXPECT_EQ(ReadWordList(words), std::vector<std::string>{kName});

    // The words are checked afresh, because the answers already taken date from before the name
    // was added.
    list.Refresh(work_, &worker);
    while (!list.TakeSpelling(worker)) std::this_thread::yield();
    EXPECT_EQ(Shown(list).back(), "spelling: MAIN/02/2 " + Cp1251ToUtf8(kMixed));

    // A second worker reads the list it was given.
    SpellingWorker again(KORVAT_TEST_PROGRAM_DIR, words);
    again.WaitUntilLoaded();
    EXPECT_TRUE(again.Dictionary()->Knows(kName));
}

TEST_F(ProblemListTest, AJobReplacedBeforeItEndsGivesNoAnswers) {
    SpellingWorker worker(KORVAT_TEST_PROGRAM_DIR, {});
    // The long first job gives the second one time to replace it while it is still running.
    const std::uint64_t first = worker.Start(std::vector<std::string>(20000, kHello));
    const std::uint64_t second = worker.Start({kHello, kName});
    EXPECT_NE(first, second);
    std::optional<std::vector<bool>> answers;
    while (!(answers = worker.TakeAnswers(second))) std::this_thread::yield();
    // One answer per word in the order given, true for a known word. The name is unknown because
    // this worker has no user list.
    EXPECT_EQ(*answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(worker.TakeAnswers(first));
    EXPECT_FALSE(worker.TakeAnswers(second));  // taken once
}

TEST_F(ProblemListTest, ChecksAreKeptInASectionOfTheirOwnOnlyOnceChanged) {
    const auto ini = folder_ / "Korvat_Editor.ini";
    {
        // Each block ends its workspace before the next one starts, so settings pass between them
        // through the ini file alone.
        Workspace work({folder_.Path() / "", folder_.Path() / ""});
        work.Start();
        work.Finish();
    }
    EXPECT_EQ(files::ReadWholeFile(ini).find("CHECKS"), std::string::npos);
    {
        Workspace work({folder_.Path() / "", folder_.Path() / ""});
        work.Start();
        CheckSettings settings;
        settings.Enabled.Set(FindingKind::Spelling, false);
        // This file is never created. The path must still be saved and read back, with one notice
        // at the next start.
        settings.RulesFile = folder_ / "rules.txt";
        work.ChooseChecks(settings);
        work.Finish();
    }
    const std::string text = files::ReadWholeFile(ini);
    EXPECT_NE(text.find("[CHECKS]"), std::string::npos);
    EXPECT_NE(text.find("Spelling=0"), std::string::npos);
    // Spaces was left at its default, yet it is written too: one changed check brings the whole
    // section.
    EXPECT_NE(text.find("Spaces=1"), std::string::npos);
    Workspace work({folder_.Path() / "", folder_.Path() / ""});
    const Notices started = work.Start();
    EXPECT_EQ(started.size(), 1u);  // the rules file is missing
    EXPECT_FALSE(work.Checks().Enabled.On(FindingKind::Spelling));
    EXPECT_TRUE(work.Checks().Enabled.On(FindingKind::Spaces));
    EXPECT_EQ(work.Checks().RulesFile, folder_ / "rules.txt");
}

}  // namespace
}  // namespace korvat
