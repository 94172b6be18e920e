// The translation memory built in the background: the suggestions once it
// is built, and the original closed, replaced or swapped by an update (and
// its Undo) while the build still runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/fixed_transcoding.h"
#include "workspace/memory_builder.h"
#include "workspace/suggestions.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::EntrySpec;
using testing::MakeDocument;
using testing::MakeTable;
using testing::TempFolder;

const std::string kKDomu = "\xCA \xE4\xEE\xEC\xF3";  // "К дому"

// Entries 1 and 2 are similar English (80 %); the rest, many, are not like
// them, so that the index is built on a thread of its own.
std::vector<EntrySpec> Entries(const std::string& first) {
    std::vector<EntrySpec> entries{{0x1, first}, {0x2, "Go to the red house"}};
    for (std::uint32_t i = 0; i < 4 * kMemoryBuiltAtOnceUpTo; ++i)
        entries.push_back({0x100 + i, "Line " + std::to_string(i) + " of the long story"});
    return entries;
}

class MemoryBuild : public ::testing::Test {
  protected:
    MemoryBuild() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        InitFixedTables();
        original_ = Write("american.gxt", Entries("Go to the safe house"));
        other_ = Write("other.gxt", Entries("Go to the big house"));
        translation_ = Write("russian.gxt", Entries(kKDomu));
    }
    std::filesystem::path Write(const std::string& name, const std::vector<EntrySpec>& entries) {
        const auto path = folder_ / name;
        GxtDocument doc = MakeDocument({MakeTable("MAIN", entries)});
        WriteGxt(doc, path, false);
        return path;
    }
    // The suggestions for entry 2 once the memory is ready.
    std::vector<Suggestion> SuggestionsOnceReady() {
        work_.WaitUntilMemoryReady();
        EXPECT_TRUE(work_.MemoryReady());
        return SuggestionsFor(work_, 0, 1);
    }

    TempFolder folder_;
    Workspace work_;
    std::filesystem::path original_, other_, translation_;
};

TEST_F(MemoryBuild, SuggestionsComeOnceTheBuildEnds) {
    ASSERT_TRUE(work_.Open(translation_).Opened);
    EXPECT_TRUE(work_.MemoryReady());  // no original: nothing to wait for
    ASSERT_TRUE(work_.OpenOriginal(original_).empty());
    const auto suggestions = SuggestionsOnceReady();
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].Percent, 80);
    EXPECT_EQ(suggestions[0].Key, "01");
    EXPECT_EQ(suggestions[0].Text, kKDomu);
}

TEST_F(MemoryBuild, AnOriginalOfFewEntriesIsReadyAtOnce) {
    const auto small =
        Write("small.gxt", {{0x1, "Go to the safe house"}, {0x2, "Go to the red house"}});
    ASSERT_TRUE(work_.Open(translation_).Opened);
    ASSERT_TRUE(work_.OpenOriginal(small).empty());
    EXPECT_TRUE(work_.MemoryReady());
    EXPECT_EQ(SuggestionsFor(work_, 0, 1).size(), 1u);
}

// Each step runs right after Open Original, while the build is running
// (under the sanitizers: a build reading a view that is gone is caught).
TEST_F(MemoryBuild, TheOriginalMayGoWhileItsMemoryIsBuilt) {
    struct Case {
        const char* What;
        std::function<void(Workspace&)> Step;
        std::size_t Suggestions;  // for entry 2 afterwards
    };
    const std::vector<Case> cases{
        {"closed", [](Workspace& w) { w.CloseOriginal(); }, 0},
        {"replaced by another", [&](Workspace& w) { w.OpenOriginal(other_); }, 1},
        {"opened again", [&](Workspace& w) { w.OpenOriginal(original_); }, 1},
        {"updated to another and back by Undo",
         [&](Workspace& w) {
             ASSERT_TRUE(w.UpdateToNewOriginal(other_).Updated);
             w.Undo();
         },
         1},
        {"updated, undone and redone",
         [&](Workspace& w) {
             ASSERT_TRUE(w.UpdateToNewOriginal(other_).Updated);
             w.Undo();
             w.Redo();
         },
         1},  // entry 1 keeps its translation beside the new original's English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Workspace work({folder_.Path() / "", folder_.Path() / ""});
        ASSERT_TRUE(work.Open(translation_).Opened);
        ASSERT_TRUE(work.OpenOriginal(original_).empty());
        c.Step(work);
        work.WaitUntilMemoryReady();
        EXPECT_TRUE(work.MemoryReady());
        EXPECT_EQ(SuggestionsFor(work, 0, 1).size(), c.Suggestions);
    }
}

}  // namespace
}  // namespace korvat
