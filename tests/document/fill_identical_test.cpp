// Fill Identical against a reference written straight from the rule: an
// untranslated entry is filled when every translated entry of the same
// original text agrees, ambiguous when they differ.

#include "document/fill_identical.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "document/translation_check.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;

// Turns a built document into its file bytes and parses them as a view. The bytes are passed in a
// shared pointer, so they can outlive this function along with the view.
GxtView ViewOf(GxtDocument doc) {
    GxtView view;
    EXPECT_TRUE(view.Parse(std::make_shared<std::string>(SerializeGxt(doc))).Accepted);
    return view;
}

// The rule as the issue states it, by brute force over every pair of entries.
std::vector<FillItem> Reference(const GxtDocument& translation, const GxtDocument& original) {
    // Finds the original text by table name and hash, not by position. The first table of that
    // name settles the matter: if it lacks the hash, no later one is tried.
    const auto originalText = [&](std::size_t t, std::size_t k) -> std::optional<std::string> {
        const TTable& table = translation.Tables[t];
        for (const TTable& o : original.Tables) {
            if (TableName(o) != TableName(table)) continue;
            for (std::size_t j = 0; j < o.Keys().size(); ++j)
                if (o.Keys()[j].Hash == table.Keys()[k].Hash) return std::string(o.Key(j).Text());
            return std::nullopt;
        }
        return std::nullopt;
    };
    std::vector<FillItem> items;
    for (std::size_t t = 0; t < translation.Tables.size(); ++t) {
        const TTable& table = translation.Tables[t];
        // The map gives the entries by rising hash, and equal hashes in the order they were put
        // in, which is entry order. The plan is expected in this order, table by table.
        std::multimap<std::uint32_t, std::size_t> byHash;
        for (std::size_t k = 0; k < table.Keys().size(); ++k)
            byHash.emplace(table.Keys()[k].Hash, k);
        for (const auto& [hash, k] : byHash) {
            const auto source = originalText(t, k);
            // Entries without an original, and those already translated, need no filling.
            if (!source || !IsUntranslated(table.Key(k).Text(), *source)) continue;
            std::vector<std::string> given;
            // Translations are gathered from all tables, so an entry in one can be filled from
            // another.
            for (std::size_t u = 0; u < translation.Tables.size(); ++u)
                for (std::size_t j = 0; j < translation.Tables[u].Keys().size(); ++j) {
                    const auto other = originalText(u, j);
                    const std::string text(translation.Tables[u].Key(j).Text());
                    // A text that differs from its original counts as a translation. Entries of
                    // tables unknown to the original drop out here.
                    if (other && *other == *source && text != *other) given.push_back(text);
                }
            // With no translation to copy, the entry is neither filled nor ambiguous and does not
            // appear.
            if (given.empty()) continue;
            // A single translation agrees with itself. When they differ, the item stays in the
            // list, not filled and with an empty text.
            const bool agree = std::all_of(given.begin(), given.end(),
                                           [&](const std::string& g) { return g == given[0]; });
            items.push_back({{static_cast<int>(t), static_cast<int>(k)},
                             agree,
                             agree ? given[0] : std::string()});
        }
    }
    return items;
}

void ExpectSame(const std::vector<FillItem>& got, const std::vector<FillItem>& expected) {
    // A fatal check, because the loop below indexes both lists up to the first one's size.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Entry, expected[i].Entry) << i;
        EXPECT_EQ(got[i].Filled, expected[i].Filled) << i;
        EXPECT_EQ(got[i].Text, expected[i].Text) << i;
    }
}

TEST(FillIdentical, AgreesWithTheRuleOnAMixedPair) {
    const std::string kSeeYa = "\xCF\xEE\xEA\xE0.";  // "Пока."
    // The same texts recur within MAIN and across tables. "123" has no letters to translate, and
    // "Run" and "Alone" occur once each.
    const GxtDocument original = MakeDocument(
        {MakeTable("MAIN", {{0x30, "See ya."},
                            {0x10, "See ya."},
                            {0x20, "Go"},
                            {0x40, "123"},
                            {0x50, "Stop"},
                            {0x60, "Stop"},
                            {0x70, "Run"}}),
         MakeTable("MIS1", {{0x10, "See ya."}, {0x20, "Go"}, {0x30, "Stop"}, {0x40, "Alone"}}),
         MakeTable("ONLYO", {{0x10, "Go"}})});
    // "Go" in MAIN can take B from MIS1, while "Stop" has both A and C to choose from. "Run" and
    // "Alone" have no translation anywhere. The entry 0x80 and the table ONLYT are not in the
    // original, so their texts are neither filled nor counted.
    const GxtDocument translation = MakeDocument(
        {MakeTable("MAIN", {{0x30, "See ya."},
                            {0x10, kSeeYa},
                            {0x20, "Go"},
                            {0x40, "123"},
                            {0x50, "A"},
                            {0x60, "Stop"},
                            {0x70, "Run"},
                            {0x80, "Stop"}}),
         MakeTable("MIS1", {{0x10, kSeeYa}, {0x20, "B"}, {0x30, "C"}, {0x40, "Alone"}}),
         MakeTable("ONLYT", {{0x10, "Go"}})});
    const std::vector<FillItem> got = PlanFillIdentical(translation, ViewOf(original));
    ExpectSame(got, Reference(translation, original));
    // MAIN 0x30 filled with Пока.; MAIN 0x60 ambiguous (A, C); MAIN 0x20 filled with B.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(FillReport(got), "2 filled, 1 ambiguous");
    EXPECT_EQ(got[0].Entry, (EntryRef{0, 2}));  // by hash: 0x20 before 0x30
    EXPECT_EQ(got[0].Text, "B");
    EXPECT_EQ(got[1].Text, kSeeYa);
    // The last item is MAIN 0x60, for which A and C compete.
    EXPECT_FALSE(got[2].Filled);
}

TEST(FillIdentical, AgreesWithTheRuleOnGeneratedPairs) {
    // The list is short, so that the 12 entries often share an original. "Go" with and without the
    // tag are different originals, and "42" never counts as untranslated.
    const std::string texts[] = {"Go", "Stop", "~s~Go", "42", "Run"};
    const std::string renderings[] = {"X", "Y"};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        unsigned state = seed;
        // A small generator that gives the same numbers on each platform. Unsigned overflow is
        // well defined, and the shift drops the low bits, which repeat soonest.
        const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
        std::vector<testing::EntrySpec> o1, o2, t1, t2;
        for (std::uint32_t h = 1; h <= 12; ++h) {
            const std::string& source = texts[next() % 5];
            const bool translated = next() % 2 == 0;
            // Drawn even when the entry stays untranslated, so each entry uses three numbers. With
            // two renderings to pick from, both agreement and conflict turn up.
            const std::string& rendering = renderings[next() % 2];
            (h % 2 ? o1 : o2).push_back({h, source});
            (h % 2 ? t1 : t2).push_back({h, translated ? rendering : source});
        }
        const GxtDocument original = MakeDocument({MakeTable("A", o1), MakeTable("B", o2)});
        // The tables stand in the opposite order to the original's, so matching them by index
        // would give wrong pairs.
        const GxtDocument translation = MakeDocument({MakeTable("B", t2), MakeTable("A", t1)});
        ExpectSame(PlanFillIdentical(translation, ViewOf(original)),
                   Reference(translation, original));
    }
}

TEST(FillIdentical, AnEntryKeptAsOriginalOrLeftOutIsNotFilled) {
    const GxtDocument original = MakeDocument({MakeTable("MAIN", {{1, "Go"}, {2, "Go"}})});
    const GxtDocument translation = MakeDocument({MakeTable("MAIN", {{1, "Go"}, {2, "X"}})});
    // Without a state function the first entry is planned, as the second offers X for the same
    // original.
    EXPECT_EQ(PlanFillIdentical(translation, ViewOf(original)).size(), 1u);
    for (const EntryState state : {EntryState::KeepOriginal, EntryState::NotForTranslation}) {
        // The state is put on the unfilled entry alone. The translated one still offers its text,
        // so an empty plan can come only from the exemption.
        const auto stateOf = [&](std::size_t, std::size_t key) {
            return key == 0 ? state : EntryState::None;
        };
        EXPECT_TRUE(PlanFillIdentical(translation, ViewOf(original), stateOf).empty());
    }
    // Needing review, even on both entries, neither keeps an entry from being filled nor bars the
    // other as a source.
    const auto review = [](std::size_t, std::size_t) { return EntryState::NeedsReview; };
    EXPECT_EQ(PlanFillIdentical(translation, ViewOf(original), review).size(), 1u);
}

}  // namespace
}  // namespace korvat
