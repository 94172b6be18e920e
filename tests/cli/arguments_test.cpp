/*
 * Checks how ParseArguments turns a list of words into either Args or a UsageError, calling it
 * with literal lists. The earlier tests cover accepted forms, and the last one runs through a
 * table of rejected ones.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

namespace korvat::cli {
namespace {

// "AUD" after --decoding must end up an operand, so that flag may not consume the next word, while
// --mode and --dictionary do; --dir takes its value after "=".
TEST(ArgumentsTest, OptionsMayStandAnywhereAfterTheCommand) {
    const auto parsed = ParseArguments({"export", "--mode", "iv", "f.gxt", "MAIN", "--dir=out",
                                        "--decoding", "AUD", "--named", "--dictionary", "d.nke"});
    ASSERT_TRUE(parsed.Args) << parsed.UsageError;
    const Arguments& a = *parsed.Args;
    EXPECT_EQ(a.Command, CommandKind::Export);
    EXPECT_EQ(a.Operands, (std::vector<std::string>{"f.gxt", "MAIN", "AUD"}));
    EXPECT_EQ(a.Dir, "out");
    EXPECT_EQ(a.DictionaryPath, "d.nke");
    // GTASA is optional, so this comparison also fails when it is unset: "iv" must set it to
    // false, not leave it empty.
    EXPECT_EQ(a.GTASA, false);
    EXPECT_TRUE(a.Decoding);
    EXPECT_TRUE(a.Named);
    EXPECT_FALSE(a.Bak);
}

TEST(ArgumentsTest, DoubleDashMakesTheRestOperands) {
    // Before a "--", hash refuses --bak, as the table in the last test shows; after it the same
    // word must be a plain operand and leave Bak false.
    const auto parsed = ParseArguments({"hash", "--mode", "sa", "--", "--bak", "-x"});
    ASSERT_TRUE(parsed.Args) << parsed.UsageError;
    EXPECT_EQ(parsed.Args->Operands, (std::vector<std::string>{"--bak", "-x"}));
    EXPECT_EQ(parsed.Args->GTASA, true);
    EXPECT_FALSE(parsed.Args->Bak);
}

TEST(ArgumentsTest, ModeIsUnsetUnlessGiven) {
    const auto parsed = ParseArguments({"import", "f.gxt", "MAIN.txt", "--bak", "--out", "o"});
    ASSERT_TRUE(parsed.Args);
    EXPECT_FALSE(parsed.Args->GTASA.has_value());
    EXPECT_TRUE(parsed.Args->Bak);
    EXPECT_EQ(parsed.Args->Out, "o");
}

TEST(ArgumentsTest, HelpAndVersion) {
    EXPECT_EQ(ParseArguments({"--help"}).Args->Command, CommandKind::Help);
    // Help is chosen even when another command and an operand come first.
    EXPECT_EQ(ParseArguments({"export", "f", "-h"}).Args->Command, CommandKind::Help);
    EXPECT_EQ(ParseArguments({"--version"}).Args->Command, CommandKind::Version);
    // After "--" a name that looks like help is just a name.
    EXPECT_EQ(ParseArguments({"hash", "--", "--help"}).Args->Command, CommandKind::Hash);
}

TEST(ArgumentsTest, UsageErrorsAreReportedNotThrown) {
    // Among the rows are wrong operand counts, a missing or empty value, a value given to a flag,
    // a repeated flag, an option of another command and a missing command.
    const std::vector<std::vector<std::string>> bad{
        {},
        {"frobnicate"},
        {"info"},
        {"info", "a", "b"},
        {"resave", "a"},
        {"resave", "a", "b", "c"},
        {"import", "f.gxt"},
        {"hash"},
        {"export", "f", "--bogus"},
        {"export", "f", "--dir"},
        {"export", "f", "--dir="},
        {"export", "f", "--named=yes"},
        {"export", "f", "--named", "--named"},
        {"export", "f", "--out", "o"},
        {"import", "f", "t.txt", "--dictionary", "d"},
        {"info", "f", "--decoding"},
        {"hash", "--mode", "vc", "A"},
        {"hash", "--bak", "A"},
        {"--version", "extra"},
        {"--mode", "sa"},
    };
    for (const auto& args : bad) {
        const auto parsed = ParseArguments(args);
        // The words are joined so that a failure names its row; the first row is empty and shows
        // nothing.
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_FALSE(parsed.Args) << shown;
        EXPECT_FALSE(parsed.UsageError.empty()) << shown;
    }
}

}  // namespace
}  // namespace korvat::cli
