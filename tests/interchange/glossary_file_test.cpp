// The glossary CSV: terms, quotes, the header, and the lines it refuses.

#include "interchange/glossary_file.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace korvat {
namespace {

const std::string kRyder = "\xD0\xE0\xE9\xE4\xE5\xF0";  // "Райдер" in Windows-1251

TEST(GlossaryFile, ReadsTermsAfterTheHeaderWithQuotesAndAlternatives) {
    // The literal is split after the byte-order mark because a hex escape takes every hex digit
    // that follows, so the e of english would join \xBF. CRLF and LF ends are mixed, and the blank
    // line yields no term.
    const Glossary glossary = ParseGlossaryCsv(
        "\xEF\xBB\xBF"
        "english,russian,note\r\n"
        "Ryder,\xD0\xB0\xD0\xB9\xD0\xB4\xD0\xB5\xD1\x80,\r\n"
        "\n"
        "\"Grove Street, LS\", \"A | B \",\"says \"\"hi\"\"\"\n"
        "CJ,C|D\n",
        "g.csv");
    ASSERT_EQ(glossary.Terms().size(), 3u);
    EXPECT_EQ(glossary.Terms()[0].English, "Ryder");
    EXPECT_EQ(glossary.Terms()[0].Renderings.size(), 1u);
    // Quotes keep the comma inside the term, the bar splits the renderings and their outer blanks
    // go, and a doubled quote becomes one.
    EXPECT_EQ(glossary.Terms()[1], (GlossaryTerm{"Grove Street, LS", {"A", "B"}, "says \"hi\""}));
    EXPECT_EQ(glossary.Terms()[2].Renderings, (std::vector<std::string>{"C", "D"}));
    EXPECT_TRUE(ParseGlossaryCsv("english,russian\n", "g.csv").Empty());
}

TEST(GlossaryFile, ALineThatIsNoTermNamesTheFileAndTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"h\nRyder\n", "Line 2 of "},
        {"h\nok,x\n\"open,x\n", "Line 3 of "},
        {"h\n,x\n", "Line 2 of "},
        {"h\nRyder,\n", "Line 2 of "},
        {"h\na,b,c,d\n", "Line 2 of "},
        {"h\n\xE4\xB8\xAD,x\n", "Line 2 of "},  // not in Windows-1251
    };
    for (const auto& [csv, expected] : cases) {
        try {
            ParseGlossaryCsv(csv, "g.csv");
            ADD_FAILURE() << csv;
        } catch (const GxtError& error) {
            // rfind with position 0 can match at the start alone, so this demands a prefix.
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
            EXPECT_NE(std::string(error.what()).find("g.csv"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace korvat
