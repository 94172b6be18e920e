// Suggestions from the original: the word rule, the similarity, and the
// index's answers against a scan of every text.

#include "document/translation_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stop_token>
#include <string>

#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using Words = std::vector<std::string_view>;

// Serializes the document and parses the bytes back, so the index reads a view as it would of a
// real file. A failed parse is only recorded, since an ASSERT cannot stand in a function that
// returns a value.
GxtView ViewOf(GxtDocument doc) {
    GxtView view;
    EXPECT_TRUE(view.Parse(std::make_shared<std::string>(SerializeGxt(doc))).Accepted);
    return view;
}

// A token ends the word before it even with no blank between: "house~s~." gives "house", "~s~" and
// ".". Other punctuation stays with its word, as in "ya.".
TEST(MemoryWords, TokensAreWordsAndBlanksSeparate) {
    EXPECT_EQ(MemoryWords("~s~Go to the ~y~safe house~s~."),
              (Words{"~s~", "Go", "to", "the", "~y~", "safe", "house", "~s~", "."}));
    EXPECT_EQ(MemoryWords("  See   ya.\r\n"), (Words{"See", "ya."}));
    EXPECT_EQ(MemoryWords("a~b"), (Words{"a", "~b"}));  // an unclosed token runs to the end
    EXPECT_TRUE(MemoryWords(" \t").empty());
}

// The percent is rounded down: "~r~Go home" and "~g~Go home" differ in one of three words, and 2/3
// gives 66. A word left out costs one edit instead of shifting the rest, and two empty texts count
// as equal.
TEST(Similarity, OneMinusWordDistanceOverTheLongerText) {
    struct Case {
        std::string a, b;
        std::size_t distance;
        int percent;
    } cases[] = {
        {"Go to the safe house", "Go to the safe house", 0, 100},
        {"Go to the safe house", "Go to the red house", 1, 80},
        {"Go to the safe house", "Go to the house", 1, 80},
        {"~r~Go home", "~g~Go home", 1, 66},
        {"a b c d", "d c b a", 4, 0},
        {"", "", 0, 100},
        {"x", "", 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordDistance(MemoryWords(c.a), MemoryWords(c.b)), c.distance)
            << c.a << "|" << c.b;
        EXPECT_EQ(SimilarityPercent(MemoryWords(c.a), MemoryWords(c.b)), c.percent)
            << c.a << "|" << c.b;
    }
}

TEST(MemoryIndex, RanksSimilarTextsBestFirstAndKeepsEveryEntryOfAText) {
    const GxtView original = ViewOf(
        MakeDocument({MakeTable("MAIN", {{1, "Go to the safe house"},
                                         {2, "Go to the red house"},
                                         {3, "Go to the house"},
                                         {4, "Go somewhere else entirely now"},
                                         {5, "Go to the safe house"}}),
                      MakeTable("MIS", {{1, "Go to the safe house now"}, {2, "the safe house"}})}));
    const MemoryIndex index(original);
    // Seven entries hold six different texts, as the first and fifth of MAIN are equal.
    EXPECT_EQ(index.TextCount(), 6u);
    const auto matches = index.Similar("Go to the safe house");
    std::vector<int> percents;
    for (const auto& m : matches) percents.push_back(m.Percent);
    // 83 is the text with "now" added, one edit in six words; the 80s are one edit in five, for
    // "red" and for the left-out "safe". "the safe house" is two edits from the query, 60 percent,
    // and falls below the threshold.
    EXPECT_EQ(percents, (std::vector<int>{100, 83, 80, 80}));
    ASSERT_EQ(matches[0].Entries.size(), 2u);
    // Key is the entry's position counted from 0, not its hash: the fifth entry has hash 5 and key
    // 4.
    EXPECT_EQ(matches[0].Entries[1].Key, 4u);
    EXPECT_EQ(matches[2].Entries[0].Key, 1u);  // ties in the original's order
    EXPECT_TRUE(index.Similar("Nothing alike here").empty());
    EXPECT_TRUE(index.Similar("").empty());
}

// The index reads only texts that share a rare word; a scan of all texts
// must give the same answers.
TEST(MemoryIndex, AgreesWithAScanOfEveryText) {
    const std::string words[] = {"go", "to", "the", "~s~", "house", "car", "now", "safe"};
    std::vector<testing::EntrySpec> entries;
    unsigned state = 7;
    // The fixed seed repeats the same texts on every run. The low bits of such a generator have
    // short cycles, so the upper ones are used.
    const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    std::vector<std::string> texts;
    for (std::uint32_t h = 1; h <= 300; ++h) {
        std::string text;
        const unsigned length = 1 + next() % 6;
        for (unsigned w = 0; w < length; ++w) text += (w ? " " : "") + words[next() % 8];
        texts.push_back(text);
        entries.push_back({h, text});
    }
    const GxtView original = ViewOf(MakeDocument({MakeTable("MAIN", entries)}));
    const MemoryIndex index(original);
    for (std::size_t q = 0; q < 40; ++q) {
        const std::string& query = texts[q * 7];
        std::vector<std::pair<int, std::uint32_t>> expected;
        std::vector<std::string> seen;
        // Hashes start at 1 but positions at 0, so texts[k] belongs to the entry with key k.
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // The index gives each text once, with its first entry in front, so the scan skips
            // later copies.
            if (std::find(seen.begin(), seen.end(), texts[k]) != seen.end()) continue;
            seen.push_back(texts[k]);
            const int percent = SimilarityPercent(MemoryWords(query), MemoryWords(texts[k]));
            if (percent >= kMemoryThreshold)
                expected.emplace_back(percent, static_cast<std::uint32_t>(k));
        }
        // Must be stable: equal percents keep the original's order, as in the index's answer.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::pair<int, std::uint32_t>> got;
        for (const auto& m : index.Similar(query)) got.emplace_back(m.Percent, m.Entries[0].Key);
        EXPECT_EQ(got, expected) << query;
    }
}

TEST(ViewNumbers, NumbersStringsInTheOrderFirstSeenAsTheTableGrows) {
    // Equal strings at different places, and enough of them to grow the table.
    std::vector<std::string> strings;
    for (int i = 0; i < 1000; ++i) strings.push_back("word" + std::to_string(i));
    // The copies hold the same characters at other addresses, so they are found again only if
    // content is compared, not pointers.
    const std::vector<std::string> again = strings;
    ViewNumbers numbers(2);
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(numbers.Insert(strings[i]), std::make_pair(static_cast<std::uint32_t>(i), true));
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(numbers.Insert(again[i]), std::make_pair(static_cast<std::uint32_t>(i), false));
        EXPECT_EQ(numbers.Find(again[i]), static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(numbers.Size(), strings.size());
    EXPECT_EQ(numbers.Find("word1000"), std::nullopt);
    EXPECT_EQ(numbers.Find(""), std::nullopt);
    // The Find before it added nothing: the empty string is still new here and takes the next
    // number after 0 to 999.
    EXPECT_EQ(numbers.Insert(""), std::make_pair(std::uint32_t{1000}, true));
    EXPECT_EQ(numbers.Find(""), std::uint32_t{1000});
}

TEST(MemoryIndex, ABuildAskedToStopGivesNoIndex) {
    const GxtView view = ViewOf(MakeDocument({MakeTable("MAIN", {{0x1, "Go home"}})}));
    std::stop_source stop;
    // The view does build while no stop is requested, so the null below comes from the stop.
    ASSERT_NE(MemoryIndex::Build(view, stop.get_token()), nullptr);
    stop.request_stop();
    EXPECT_EQ(MemoryIndex::Build(view, stop.get_token()), nullptr);
}

}  // namespace
}  // namespace korvat
