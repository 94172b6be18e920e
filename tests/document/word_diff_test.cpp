/*
 * Checks which words ChangedWords marks on each side of an edit. It returns spans for the text
 * before and the text after, and a helper cuts them back into strings to compare with the expected
 * words. Short pairs pin the choice of words, and a long pair pins the fallback.
 */
#include "document/word_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvat {
namespace {

std::vector<std::string> Words(std::string_view text, const std::vector<WordSpan>& spans) {
    std::vector<std::string> words;
    for (const WordSpan& span : spans) words.emplace_back(text.substr(span.Start, span.Length));
    return words;
}

TEST(WordDiff, OnlyTheWordsOutsideTheLongestCommonRunAreMarked) {
    struct Case {
        std::string Before, After;
        std::vector<std::string> Went, Came;
    };
    // Words split at blanks only, so "~r~now~s~" is one word and "car." differs from "car,". The
    // common words need not be adjacent. "a b a b" and "b a b a" share both "a b a" and "b a b";
    // the second is kept, which marks the first "a" before and the last "a" after.
    const Case cases[] = {
        {"Get in the car.", "Get in the car.", {}, {}},
        {"Get in the car.", "Get in the car, CJ.", {"car."}, {"car,", "CJ."}},
        {"Go to ~r~Sweet~s~", "Go ~r~now~s~ to ~r~Sweet~s~", {}, {"~r~now~s~"}},
        {"a b a b", "b a b a", {"a"}, {"a"}},
        {"", "New text", {}, {"New", "text"}},
        {"Old text", "", {"Old", "text"}, {}},
        {"  spaced\r\nline  ", "spaced line", {}, {}},
    };
    for (const Case& c : cases) {
        const WordChanges changes = ChangedWords(c.Before, c.After);
        EXPECT_EQ(Words(c.Before, changes.Before), c.Went) << c.Before << " / " << c.After;
        EXPECT_EQ(Words(c.After, changes.After), c.Came) << c.Before << " / " << c.After;
    }
}

TEST(WordDiff, TextsTooLongToCompareCountAsWhollyChanged) {
    std::string before, after;
    // Both texts are equal, so a real comparison would mark nothing; 3000 spans on each side show
    // that none was made.
    for (int i = 0; i < 3000; ++i) {
        before += "w" + std::to_string(i) + " ";
        after += "w" + std::to_string(i) + " ";
    }
    const WordChanges changes = ChangedWords(before, after);
    EXPECT_EQ(changes.Before.size(), 3000u);
    EXPECT_EQ(changes.After.size(), 3000u);
}

}  // namespace
}  // namespace korvat
