// Finding and reusing translations through the workspace: the filter over
// the entry list, Find String under the options and within the filter, Find
// All, the Replace preview, Fill Identical and the suggestions.

#include <gtest/gtest.h>

#include "document/find_in_document.h"
#include "interchange/project_file.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/fixed_transcoding.h"
#include "workspace/entry_filter.h"
#include "workspace/find_commands.h"
#include "workspace/ini_file.h"
#include "workspace/problem_list.h"
#include "workspace/suggestions.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::TempFolder;

const std::string kPoka = "\xCF\xEE\xEA\xE0.";  // "Пока."
// Looks like kDom but differs in the middle byte, so a search for kDom finds it only when
// look-alike letters are folded.
const std::string kDomLatin =
    "\xE4"
    "o\xEC";                                         // "дом" with a Latin o
const std::string kDom = "\xE4\xEE\xEC";             // "дом"
const std::string kKDomu = "\xCA \xE4\xEE\xEC\xF3";  // "К дому"

// Fixture with one pair of files whose entries each serve several tests. "See ya." stands three
// times in the original and is translated only in MAIN's B1. Entry 05 has the wrong token, and 04
// and 06 are the same on both sides.
class ReuseTest : public ::testing::Test {
  protected:
    ReuseTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        InitFixedTables();
        original_ = Write("american.gxt",
                          MakeDocument({MakeTable("MAIN", {{0xB1, "See ya."},
                                                           {0xB2, "See ya."},
                                                           {0x3, "Go to the safe house"},
                                                           {0x4, "Go to the red house"},
                                                           {0x5, "~r~Run"},
                                                           {0x6, "Stats"}}),
                                        MakeTable("MIS", {{0x1, "See ya."}, {0x2, "Go home"}})}));
        translation_ =
            Write("russian.gxt", MakeDocument({MakeTable("MAIN", {{0xB1, kPoka},
                                                                  {0xB2, "See ya."},
                                                                  {0x3, kKDomu},
                                                                  {0x4, "Go to the red house"},
                                                                  {0x5, "~g~" + kDomLatin},
                                                                  {0x6, "Stats"}}),
                                               MakeTable("MIS", {{0x1, "See ya."}, {0x2, kDom}})}));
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
    // Takes the index of the key in the table, not a display row. The two are the same number in
    // these tests, as no other order is set.
    std::string TextAt(int table, int key) const {
        return std::string(work_.Document().Tables[table].Key(key).Text());
    }

    TempFolder folder_;
    Workspace work_;
    std::filesystem::path original_, translation_;
};

TEST_F(ReuseTest, TheFilterNarrowsByEachFieldAndState) {
    OpenBoth();
    struct Case {
        const char* what;
        EntryFilter filter;
        std::vector<int> rows;  // of MAIN
    };
    // Key names are the hash in hexadecimal, so "b" matches B1 and B2. Row 4 is the one with
    // problems because it has ~g~ for ~r~; being untranslated is a state of its own and does not
    // count as a problem. Text and state must both hold: "house" gives rows 2 and 3, and of these
    // only 3 is untranslated.
    const Case cases[] = {
        {"nothing set", {}, {0, 1, 2, 3, 4, 5}},
        {"translation, case ignored", {"see YA", FilterField::Translation, FilterState::All}, {1}},
        {"translation, look-alikes folded",
         {kDom, FilterField::Translation, FilterState::All},
         {2, 4}},
        {"original", {"house", FilterField::Original, FilterState::All}, {2, 3}},
        {"key name, case ignored", {"b", FilterField::KeyName, FilterState::All}, {0, 1}},
        {"untranslated", {"", FilterField::Translation, FilterState::Untranslated}, {1, 3, 5}},
        {"with problems", {"", FilterField::Translation, FilterState::WithProblems}, {4}},
        {"text and state", {"house", FilterField::Original, FilterState::Untranslated}, {3}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilteredRows(work_, 0, c.filter), c.rows) << c.what;

    // Without a chosen table the hits run in table order, then row order. B1 is among them
    // although its translation reads differently, since the original is searched.
    const auto all = FilteredAllTables(work_, {"see ya", FilterField::Original, FilterState::All});
    EXPECT_EQ(all, (std::vector<RowRef>{{0, 0}, {0, 1}, {1, 0}}));
    const auto rows = FilterResults(work_, {"see ya", FilterField::Original, FilterState::All});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Table, "MIS");
    EXPECT_EQ(rows[2].Key, "01");
    // The row shows the translation's text also when the original was searched; here they are
    // equal because the entry is untranslated.
    EXPECT_EQ(rows[2].Text, "See ya.");
}

TEST_F(ReuseTest, EntriesNeedingReviewAreThoseTheProjectFileSaysSo) {
    EntryStates states;
    EntryRecord review;
    review.State = EntryState::NeedsReview;
    states.Set(EntryAddress{"MAIN", 0x3, 1}, review);
    // The state is put on disk before OpenBoth, so it reaches the workspace through the project
    // file and not through a call on work_. Hash 0x3 is row 2 of MAIN.
    WriteProjectFile(translation_, states);
    OpenBoth();
    const EntryFilter needsReview{"", FilterField::Translation, FilterState::NeedsReview};
    EXPECT_EQ(FilteredRows(work_, 0, needsReview), (std::vector<int>{2}));
    work_.MarkReviewed(0, 2);
    EXPECT_TRUE(FilteredRows(work_, 0, needsReview).empty());
}

TEST_F(ReuseTest, FillIdenticalLeavesAnEntryKeptAsTheOriginal) {
    OpenBoth();
    // B2 would otherwise be filled from B1, as the test of the plain fill below shows. With it
    // kept, MIS 01 is the only entry left to fill.
    work_.ToggleEntryState(0, 1, EntryState::KeepOriginal);
    const Notices shown = work_.FillIdentical();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "1 filled, 0 ambiguous");
    EXPECT_EQ(TextAt(0, 1), "See ya.");
    EXPECT_EQ(TextAt(1, 0), kPoka);
}

TEST_F(ReuseTest, WithoutAnOriginalNoEntryIsInAStateOrHasAnOriginalText) {
    // Only the translation is opened. Entries such as "Stats" cannot be called untranslated with
    // nothing to compare them to, and a search in the original finds nothing instead of falling
    // back to the translation.
    ASSERT_TRUE(work_.Open(translation_).Opened);
    EXPECT_TRUE(
        FilteredRows(work_, 0, {"", FilterField::Translation, FilterState::Untranslated}).empty());
    EXPECT_TRUE(FilteredRows(work_, 0, {"house", FilterField::Original, FilterState::All}).empty());
    EXPECT_EQ(FilteredRows(work_, 0, {"house", FilterField::Translation, FilterState::All}),
              (std::vector<int>{3}));
}

TEST_F(ReuseTest, FindStringUnderOptionsWrapsAndStaysWithinTheFilter) {
    OpenBoth();
    FindOptions options;
    // From the second table, "Stats" is not found without wrapping round.
    EXPECT_FALSE(work_.FindString(1, "Stats", options, {}).Hit);
    // The search starts at MIS and "Stats" stands in MAIN, before it, so only wrapping round can
    // reach it.
    options.WrapAround = true;
    auto found = work_.FindString(1, "Stats", options, {});
    ASSERT_TRUE(found.Hit);
    EXPECT_EQ(found.Hit->Hit.Entry, (EntryRef{0, 5}));
    // Search in the original: "home" stands only there.
    options = {};
    options.InOriginal = true;
    // The workspace remembers where the last search stopped. Without this reset the next one would
    // go on from there and not from the start.
    work_.ResetFind();
    found = work_.FindString(0, "home", options, {});
    ASSERT_TRUE(found.Hit);
    EXPECT_EQ(found.Hit->Hit.Entry, (EntryRef{1, 1}));
    // Within a filter of untranslated entries, "See ya." skips MAIN's
    // translated B1 and every later hit comes from the filter.
    options = {};
    work_.ResetFind();
    const EntryFilter untranslated{"", FilterField::Translation, FilterState::Untranslated};
    found = work_.FindString(0, "e", options, untranslated);
    ASSERT_TRUE(found.Hit);
    EXPECT_EQ(found.Hit->Hit.Entry, (EntryRef{0, 1}));
    found = work_.FindString(0, "e", options, untranslated);
    // "See ya." holds a second "e", but the next search goes on to another entry and not to the
    // next place in the same text. Row 2 is passed over since it is translated.
    EXPECT_EQ(found.Hit->Hit.Entry, (EntryRef{0, 3}));
    // A bad pattern is reported, not searched.
    options.RegularExpression = true;
    found = work_.FindString(0, "(", options, {});
    EXPECT_FALSE(found.Hit);
    ASSERT_EQ(found.Shown.size(), 1u);
    EXPECT_NE(found.Shown[0].Text.find("Invalid regular expression"), std::string::npos);
}

TEST_F(ReuseTest, FindAllListsEveryEntryWithItsPlace) {
    OpenBoth();
    FindOptions options;
    options.IgnoreCase = true;
    const FindAllOutcome all = FindAll(work_, "see", options, {});
    ASSERT_EQ(all.Rows.size(), 2u);
    // B1 is not listed although its original has "See", because the options leave the search in
    // the translation.
    EXPECT_EQ(all.Rows[0].Row, (RowRef{0, 1}));
    EXPECT_EQ(all.Rows[0].Key, "B2");
    EXPECT_EQ(all.Rows[1].Row, (RowRef{1, 0}));
    // The span marks "See" at the start of the text. A search without any hit, as below, gives one
    // notice to show.
    EXPECT_EQ(all.Rows[1].Spans, (std::vector<TextSpan>{{0, 3}}));
    EXPECT_EQ(FindAll(work_, "nowhere", options, {}).Shown.size(), 1u);
}

TEST_F(ReuseTest, ThePreviewChangesNothingAndTheCheckedHitsApplyTogether) {
    OpenBoth();
    FindOptions options;
    options.IgnoreCase = true;
    // The preview holds two hits, B2 and then MIS 01, each with its text after the replacement.
    // The flags given to ChangesOf pair with the hits by position.
    const ReplacePreview preview =
        PreviewReplace(work_, 0, "see", "Bye", options, ReplaceScope::WholeFile);
    ASSERT_EQ(preview.Hits.size(), 2u);
    EXPECT_EQ(preview.TablesSearched, 2);
    EXPECT_EQ(TextAt(0, 1), "See ya.");  // nothing changed yet
    EXPECT_EQ(preview.Hits[0].After, "Bye ya.");
    EXPECT_EQ(preview.Rows[1].Table, "MIS");
    work_.ApplyTextChanges(ChangesOf(preview.Hits, {false, true}, work_.CurrentTextSettings()));
    EXPECT_EQ(TextAt(0, 1), "See ya.");
    EXPECT_EQ(TextAt(1, 0), "Bye ya.");
    // The same preview is applied again with both hits checked. MIS 01 already has its new text,
    // so only B2 changes in this step. That is why the Undo below brings back B2 alone and leaves
    // MIS 01 at "Bye ya.", which belongs to the step before.
    work_.ApplyTextChanges(ChangesOf(preview.Hits, {true, true}, work_.CurrentTextSettings()));
    EXPECT_EQ(TextAt(0, 1), "Bye ya.");
    work_.Undo();  // the second replacement goes whole
    EXPECT_EQ(TextAt(0, 1), "See ya.");
    EXPECT_EQ(TextAt(1, 0), "Bye ya.");
    // The scopes: the chosen table only, and from it to the last.
    EXPECT_EQ(PreviewReplace(work_, 1, "go", "x", options, ReplaceScope::ChosenTable).Hits.size(),
              0u);
    // Only "Go to the red house" in entry 04 holds "go" in the translation. The chosen table MIS
    // gave no hit above, because its "Go home" stands in the original.
    EXPECT_EQ(PreviewReplace(work_, 0, "go", "x", options, ReplaceScope::ChosenTable).Hits.size(),
              1u);
    // MIS is the last table, so its "Bye ya." is the one hit; "See ya." in MAIN lies before the
    // start and is not searched.
    EXPECT_EQ(PreviewReplace(work_, 1, "ya", "x", options, ReplaceScope::ToLastTable).Hits.size(),
              1u);
}

TEST_F(ReuseTest, FillIdenticalFillsTheAgreedTranslationAndReports) {
    OpenBoth();
    const Notices shown = work_.FillIdentical();
    ASSERT_EQ(shown.size(), 1u);
    // B2 and MIS 01 take the text of B1. Nothing is ambiguous, as B1 holds the only translation of
    // "See ya.".
    EXPECT_EQ(shown[0].Text, "2 filled, 0 ambiguous");
    EXPECT_EQ(TextAt(0, 1), kPoka);
    EXPECT_EQ(TextAt(1, 0), kPoka);
    EXPECT_EQ(TextAt(0, 3), "Go to the red house");  // nothing to take it from
    ASSERT_TRUE(work_.DiffersFromFile());
    // A single Undo takes back the fill in both tables, after which the document equals its file
    // again.
    work_.Undo();
    EXPECT_EQ(TextAt(0, 1), "See ya.");
    EXPECT_EQ(TextAt(1, 0), "See ya.");
    EXPECT_FALSE(work_.DiffersFromFile());
}

TEST_F(ReuseTest, SuggestionsAreRankedBySimilarityAndSkipTheEntryAndUntranslatedOnes) {
    OpenBoth();
    // 04 ("Go to the red house", untranslated) gets 03's translation at 80 %.
    auto suggestions = SuggestionsFor(work_, 0, 3);
    // MIS 02 is translated too, but its original "Go home" is too far from this one to be offered.
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].Percent, 80);
    EXPECT_EQ(suggestions[0].Key, "03");
    EXPECT_EQ(suggestions[0].Text, kKDomu);
    // B2 and MIS 01: the same English is translated in B1 (100 %); B1
    // itself is offered nothing, since the other two are untranslated.
    suggestions = SuggestionsFor(work_, 1, 0);
    ASSERT_EQ(suggestions.size(), 1u);
    // The match is found across tables: the entry asked about is in MIS, the translation in MAIN.
    EXPECT_EQ(suggestions[0].Percent, 100);
    EXPECT_EQ(suggestions[0].Table, "MAIN");
    EXPECT_EQ(suggestions[0].Key, "B1");
    EXPECT_TRUE(SuggestionsFor(work_, 0, 0).empty());
    // Similarity is measured between original texts, so without an original nothing is suggested.
    work_.CloseOriginal();
    EXPECT_TRUE(SuggestionsFor(work_, 0, 3).empty());
}

TEST_F(ReuseTest, TheGlossaryChosenGivesProblemsAndIsKeptInTheSettings) {
    OpenBoth();
    // "house" is rendered in 03 ("К дому" holds "дом"); 04 is untranslated,
    // which the glossary leaves to its own kind; "~g~дoм" renders no "Run".
    const auto csv = folder_.Put("glossary.csv",
                                 "english,russian\nhouse,\xD0\xB4\xD0\xBE\xD0\xBC\n"
                                 "Run,\xD0\x91\xD0\xB5\xD0\xB3\xD0\xB8\n");
    // Starts from the checks in force, so that only the glossary changes.
    CheckSettings settings = work_.Checks();
    settings.GlossaryFile = csv;
    EXPECT_TRUE(work_.ChooseChecks(settings).empty());
    // The heading line of the file is not a term. The Russian words are UTF-8 in the file while
    // the entries are Windows-1251, so they have to be converted before they can match.
    ASSERT_EQ(work_.GlossaryTerms().Terms().size(), 2u);
    ProblemList list;
    list.Refresh(work_, nullptr);
    const ProblemGroup* glossary = nullptr;
    for (const ProblemGroup* group : list.Groups())
        if (group->Kind == FindingKind::Glossary) glossary = group;
    // Asserted before use, since the pointer stays null when no group of this kind was made.
    ASSERT_NE(glossary, nullptr);
    ASSERT_EQ(glossary->Items.size(), 1u);
    EXPECT_EQ(glossary->Items[0].Row, (RowRef{0, 4}));
    // The detail names the English term whose translation is lacking, not the Russian word that
    // was expected.
    EXPECT_EQ(glossary->Items[0].Detail, "Run");

    IniFile ini(folder_ / "kept.ini");
    WriteCheckSettings(ini, settings);
    EXPECT_EQ(ReadCheckSettings(ini).GlossaryFile, csv);
    IniFile untouched(folder_ / "untouched.ini");
    // Default settings leave the key unwritten, so reading it gives the fallback passed in.
    WriteCheckSettings(untouched, CheckSettings{});
    EXPECT_TRUE(untouched.ReadString("CHECKS", "Glossary", "").empty());

    settings.GlossaryFile = folder_ / "gone.csv";
    EXPECT_EQ(work_.ChooseChecks(settings).size(), 1u);  // the error, shown
    // The two terms loaded before are dropped when the newly chosen file cannot be read.
    EXPECT_TRUE(work_.GlossaryTerms().Empty());
}

}  // namespace
}  // namespace korvat
