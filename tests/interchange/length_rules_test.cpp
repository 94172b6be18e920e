#include "interchange/length_rules.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace korvat {
namespace {

TEST(LengthRules, RulesAreReadInOrderPastCommentsBlankLinesAndLineEndings) {
    const auto rules = ParseLengthRules(
        "\xEF\xBB\xBF# menus are narrow\r\n"
        "MENU/*\t20\t2\r\n"
        "\n"
        "   \t\n"
        "*\t100\n"
        "\xD0\x9C\xD0\x95\xD0\x9D\xD0\xAE/*\t5",  // МЕНЮ/*, without a last line end
        "rules.txt");
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].Pattern, "MENU/*");
    EXPECT_EQ(rules[0].MaxCharacters, 20u);
    EXPECT_EQ(rules[0].MaxLines, 2u);
    EXPECT_EQ(rules[1].Pattern, "*");
    EXPECT_EQ(rules[1].MaxLines, std::nullopt);
    EXPECT_EQ(rules[2].Pattern, "\xCC\xC5\xCD\xDE/*");  // in Windows-1251, as table names
}

TEST(LengthRules, ALineThatIsNoRuleIsRefusedWithItsNumber) {
    const char* const bad[] = {
        "MENU/*",            // no limit
        "MENU/*\t",          // an empty one
        "MENU/*\tten",       // not a number
        "MENU/*\t-1",        //
        "MENU/*\t20\t0",     // no line at all
        "MENU/*\t20\t2\tx",  // a field too many
        "\t20",              // no pattern
        "\xE2\x9C\x93\t20",  // a pattern no table name can hold (a check mark)
    };
    for (const char* line : bad) {
        const std::string text = std::string("# first\n*\t10\n") + line + "\n";
        try {
            ParseLengthRules(text, "rules.txt");
            ADD_FAILURE() << line;
        } catch (const GxtError& error) {
            EXPECT_NE(std::string(error.what()).find("Line 3 of"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace korvat
