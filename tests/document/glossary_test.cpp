// The glossary's matching: where terms stand in English, and when a
// translation lacks every rendering of a term.

#include "document/glossary.h"

#include <gtest/gtest.h>

namespace korvat {
namespace {

// Windows-1251: Гроув-стрит, гроув-стрит (lower case), Райдер, Райдера.
const std::string kGrove = "\xC3\xF0\xEE\xF3\xE2-\xF1\xF2\xF0\xE8\xF2";
const std::string kGroveLower = "\xE3\xF0\xEE\xF3\xE2-\xF1\xF2\xF0\xE8\xF2";
const std::string kRyder = "\xD0\xE0\xE9\xE4\xE5\xF0";
const std::string kRydera = kRyder + "\xE0";
// "Райдер" as a font map may give it back: Р and а, е through Latin P, a, e.
const std::string kRyderLatin =
    "Pa\xE9\xE4"
    "e\xF0";

Glossary Sample() {
    return Glossary({{"Grove Street", {kGrove, "Grove Street"}, "the street"},
                     {"Ryder", {kRyder}, ""},
                     {"Grove", {"\xC3\xF0\xEE\xF3\xE2", "Grove"}, ""}});
}

TEST(Glossary, TermsStandAsWholeWordsWithLetterCaseIgnored) {
    const Glossary glossary = Sample();
    const std::vector<TermAt> found = glossary.FindTerms("Go to GROVE STREET, Ryder. Ryders");
    // "Grove Street" wins over the shorter "Grove" at the same place; "Ryders" is no whole word.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (TermAt{{6, 12}, 0}));
    EXPECT_EQ(found[1], (TermAt{{20, 5}, 1}));
    EXPECT_TRUE(glossary.FindTerms("Groves and ryderless").empty());
    EXPECT_EQ(glossary.FindTerms("~s~Grove~s~").size(), 1u);
}

TEST(Glossary, ATranslationNeedsOneRenderingAnywhereCaseIgnoredLookalikesFolded) {
    const Glossary glossary = Sample();
    struct Case {
        const char* what;
        std::string english, translation;
        std::vector<std::size_t> missing;
    } cases[] = {
        {"rendered", "Ryder is here", kRyder + " here", {}},
        {"rendered inflected", "Ask Ryder", "x " + kRydera, {}},
        {"rendered through look-alikes", "Ryder", kRyderLatin, {}},
        {"lower case rendering", "Grove Street", kGroveLower, {}},
        {"the other alternative", "Grove Street", "on Grove Street", {}},
        {"missing", "Grove Street and Ryder", "nothing", {0, 1, 2}},
        {"the shorter term rendered alone", "Grove Street", "Grove", {0}},
        {"no term, nothing to miss", "Hello", "x", {}},
        {"a part of a word is no term", "Ryders", "x", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glossary.MissingTerms(c.english, c.translation), c.missing) << c.what;
}

TEST(Glossary, TheDescriptionNamesTheRenderingsAndTheNote) {
    EXPECT_EQ(TermDescription(Sample().Terms()[0]),
              "Grove Street (" + kGrove + "|Grove Street): the street");
    EXPECT_EQ(TermDescription(Sample().Terms()[1]), "Ryder (" + kRyder + ")");
}

}  // namespace
}  // namespace korvat
