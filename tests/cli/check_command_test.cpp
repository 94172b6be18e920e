// korvat-gxt check: its lines, the count on standard error and exit codes.
#include <gtest/gtest.h>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/cp1251.h"

namespace korvat::testing {
namespace {

// Takes the document by value, so a caller can still serialize its own copy unchanged afterwards,
// as the test of the cut file does.
std::filesystem::path Write(const TempFolder& folder, const std::string& name, GxtDocument doc) {
    const auto path = folder / name;
    WriteGxt(doc, path, false);
    return path;
}

TEST(CheckCommand, PrintsOneTabbedLinePerFindingAndTheCountLast) {
    TempFolder folder;
    const auto original = Write(
        folder, "american.gxt",
        MakeDocument({MakeTable("MAIN", {{0x0A, "Hello"}, {0x1F00, "~r~Run"}, {0x2B, "Gone"}}),
                      MakeTable("AUD", {{0x1, "x"}})}));
    const auto translation = Write(
        folder, "russian.gxt",
        MakeDocument({MakeTable("MAIN", {{0x0A, "Hello"}, {0x1F00, "~g~Beg ~g~"}, {0xC0, "new~"}}),
                      MakeTable("EXTRA", {{0x2, "y"}})}));
    const auto run = RunCompanion({"check", ToUtf8(original), ToUtf8(translation)});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The translation's tables come first and the one it lacks comes last. Within MAIN the keys of
    // both files are merged in rising order, though 1F00 was added before 2B and C0. A token is
    // listed as often as it occurs, hence ~g~ twice, and a finding about a whole table has "-" in
    // place of the key.
    EXPECT_EQ(run.Out,
              "MAIN\t0A\tuntranslated\n"
              "MAIN\t2B\tmissing\n"
              "MAIN\tC0\textra\n"
              "MAIN\t1F00\ttokens\tmissing ~r~; extra ~g~ ~g~\n"
              "EXTRA\t-\textra-table\n"
              "AUD\t-\tmissing-table\n");
    EXPECT_EQ(run.Err, "6 findings\n");

    // A file checked against itself has nothing missing or extra: its three entries in MAIN and
    // one in EXTRA are all untranslated. Key 2 is printed as 02, with at least two digits.
    const auto same = RunCompanion({"check", ToUtf8(translation), ToUtf8(translation)});
    EXPECT_EQ(same.ExitCode, 0);
    EXPECT_EQ(same.Out,
              "MAIN\t0A\tuntranslated\nMAIN\tC0\tuntranslated\nMAIN\t1F00\tuntranslated\nEXTRA\t02"
              "\tuntranslated\n");
    EXPECT_EQ(same.Err, "4 findings\n");
}

// A file cut short is checked as read, but the result misses what was cut:
// a warning, and exit status 1.
TEST(CheckCommand, AFileCutShortIsAWarningAndExitStatusOne) {
    TempFolder folder;
    GxtDocument doc =
        MakeDocument({MakeTable("MAIN", {{0x1, "Hello"}}), MakeTable("AUD", {{0x2, "Loud!"}})});
    const auto whole = Write(folder, "whole.gxt", doc);
    const std::string bytes = SerializeGxt(doc);
    // The three bytes come off AUD, the second table, so MAIN stays whole and its entry can still
    // be compared.
    const auto cut = folder.Put("cut.gxt", bytes.substr(0, bytes.size() - 3));
    // The cut file takes each side once; the warning has to name it either way.
    for (const auto& [original, translation] : {std::pair{cut, whole}, std::pair{whole, cut}}) {
        const auto run = RunCompanion({"check", ToUtf8(original), ToUtf8(translation)});
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_NE(run.Err.find("warning: " + ToUtf8(cut) + ": the file is cut short in table 2"),
                  std::string::npos)
            << run.Err;
        EXPECT_NE(run.Out.find("MAIN\t01\tuntranslated\n"), std::string::npos) << run.Out;
    }
}

// Status 1 is for files that cannot be read, 2 for a wrong number of arguments. Nothing goes to
// standard output even when the other file is good.
TEST(CheckCommand, UnreadableFilesExitWithOneAndUsageErrorsWithTwo) {
    TempFolder folder;
    const auto good = Write(folder, "good.gxt", MakeDocument({MakeTable("MAIN", {{0x1, "x"}})}));
    const auto missing = RunCompanion({"check", ToUtf8(good), ToUtf8(folder / "none.gxt")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Out, "");
    const auto rejected =
        RunCompanion({"check", ToUtf8(folder.Put("bad.gxt", "TABX")), ToUtf8(good)});
    EXPECT_EQ(rejected.ExitCode, 1);
    EXPECT_EQ(RunCompanion({"check", ToUtf8(good)}).ExitCode, 2);
    EXPECT_EQ(RunCompanion({"check", ToUtf8(good), ToUtf8(good), ToUtf8(good)}).ExitCode, 2);
}

// Windows-1251: привет, синхронизаtор (a Latin t), Сиджей (a name).
const std::string kHello = "\xEF\xF0\xE8\xE2\xE5\xF2";
// The t ends the escape before it, not being a hexadecimal digit, so this is 13 characters: 12
// Cyrillic and one Latin.
const std::string kMixed = "\xF1\xE8\xED\xF5\xF0\xEE\xED\xE8\xE7\xE0t\xEE\xF0";
const std::string kName = "\xD1\xE8\xE4\xE6\xE5\xE9";

// Keeps the folder together with the paths into it; MakePair fills it in place, so the folder need
// not be copied.
struct CheckPair {
    TempFolder folder;
    std::filesystem::path original;
    std::filesystem::path translation;
};

// Each entry is built for its own findings: 0A starts with a space and ends in another mark, 0B
// swaps tokens and holds the mixed word and the name, 0C has two spaces in a row and the name
// again, and 0D is the same on both sides.
void MakePair(CheckPair& pair) {
    pair.original = Write(
        pair.folder, "american.gxt",
        MakeDocument({MakeTable(
            "MAIN",
            {{0x0A, "Hello."}, {0x0B, "~r~Run"}, {0x0C, "Say hi"}, {0x0D, "Same ~n~ text"}})}));
    pair.translation =
        Write(pair.folder, "russian.gxt",
              MakeDocument({MakeTable("MAIN", {{0x0A, " " + kHello + "!"},
                                               {0x0B, "~g~" + kMixed + "~n~" + kName},
                                               {0x0C, kHello + ", " + kName + "  " + kHello},
                                               {0x0D, "Same ~n~ text"}})}));
}

TEST(CheckCommand, AddedKindsFollowTheEntrysOwnLineInTheirOrder) {
    CheckPair pair;
    MakePair(pair);
    // A rule gives a limit of characters and, optionally, of lines. The rule for 0C stands before
    // the one for the whole table, and 0C is held to 10 characters rather than 40.
    const std::string rules =
        ToUtf8(pair.folder.Put("rules.txt", "# short ones\nMAIN/0C\t10\nMAIN/*\t40\t1\n"));
    const std::string words = ToUtf8(pair.folder.Put("words.txt", Cp1251ToUtf8(kName) + "\n"));

    const auto plain = RunCompanion({"check", ToUtf8(pair.original), ToUtf8(pair.translation)});
    EXPECT_EQ(plain.ExitCode, 0) << plain.Err;
    EXPECT_EQ(plain.Out,
              "MAIN\t0A\tspaces\tleading\n"
              "MAIN\t0A\tending\toriginal ., translation !\n"
              "MAIN\t0B\ttokens\tmissing ~r~; extra ~g~ ~n~\n"
              "MAIN\t0C\tspaces\tdouble\n"
              "MAIN\t0D\tuntranslated\n");
    EXPECT_EQ(plain.Err, "5 findings\n");

    // Values are given in both forms, as the next argument and after "=".
    const auto all = RunCompanion({"check", ToUtf8(pair.original), ToUtf8(pair.translation),
                                   "--rules", rules, "--spelling", "--words=" + words});
    EXPECT_EQ(all.ExitCode, 0) << all.Err;
    // 0B breaks at ~n~ into 2 lines where 1 is allowed. 0C counts 6 + 2 + 6 + 2 + 6 = 22
    // characters: two greetings, the name, a comma with its space, and the double space. The name
    // is in the word list, so only the mixed word is a spelling finding.
    EXPECT_EQ(all.Out,
              "MAIN\t0A\tspaces\tleading\n"
              "MAIN\t0A\tending\toriginal ., translation !\n"
              "MAIN\t0B\ttokens\tmissing ~r~; extra ~g~ ~n~\n"
              "MAIN\t0B\tlength\t2 > 1 lines\n"
              "MAIN\t0B\tspelling\t" +
                  Cp1251ToUtf8(kMixed) +
                  "\n"
                  "MAIN\t0C\tspaces\tdouble\n"
                  "MAIN\t0C\tlength\t22 > 10 characters\n"
                  "MAIN\t0D\tuntranslated\n");  // untranslated: no other kind looks at it

    // Without the user's word list the name is unknown, once per entry.
    const auto noWords = RunCompanion({"check", ToUtf8(pair.original), ToUtf8(pair.translation),
                                       "--spelling", "--disable", "spaces,ending,tokens"});
    // Unknown words of one entry come in the order of its text. The greeting in 0A and 0C is in
    // the dictionary and gives no line.
    EXPECT_EQ(noWords.Out, "MAIN\t0B\tspelling\t" + Cp1251ToUtf8(kMixed) + "\n" +
                               "MAIN\t0B\tspelling\t" + Cp1251ToUtf8(kName) + "\n" +
                               "MAIN\t0C\tspelling\t" + Cp1251ToUtf8(kName) + "\n" +
                               "MAIN\t0D\tuntranslated\n");
    EXPECT_EQ(noWords.Err, "4 findings\n");
}

TEST(CheckCommand, DisableLeavesKindsOutAndFailOnFindingsSetsTheStatus) {
    CheckPair pair;
    MakePair(pair);
    const std::string original = ToUtf8(pair.original), translation = ToUtf8(pair.translation);
    // Length and spelling are checked only when --rules or --spelling asks for them, so leaving
    // out these four kinds leaves nothing to find, and the status stays 0.
    const auto quiet = RunCompanion({"check", original, translation, "--disable",
                                     "spaces,ending,tokens,untranslated", "--fail-on-findings"});
    EXPECT_EQ(quiet.ExitCode, 0);
    EXPECT_EQ(quiet.Out, "");
    EXPECT_EQ(quiet.Err, "0 findings\n");
    const auto found =
        RunCompanion({"check", original, translation, "--disable=spaces", "--fail-on-findings"});
    EXPECT_EQ(found.ExitCode, 1);
    // The plain check finds five; 0A and 0C lose their line about spaces.
    EXPECT_EQ(found.Err, "3 findings\n");

    // One unknown kind spoils the whole list, and an empty list is refused too: both are usage
    // errors.
    EXPECT_EQ(RunCompanion({"check", original, translation, "--disable", "spaces,colour"}).ExitCode,
              2);
    EXPECT_EQ(RunCompanion({"check", original, translation, "--disable="}).ExitCode, 2);
    // The command line is right here and the fault is in the file, so the status is 1 and the
    // message gives the line.
    const auto badRules = RunCompanion(
        {"check", original, translation, "--rules", ToUtf8(pair.folder.Put("r.txt", "*\tmany\n"))});
    EXPECT_EQ(badRules.ExitCode, 1);
    EXPECT_NE(badRules.Err.find("Line 1 of"), std::string::npos) << badRules.Err;
    EXPECT_EQ(RunCompanion({"check", original, translation, "--words", "w.txt"}).ExitCode, 1);
}

}  // namespace
}  // namespace korvat::testing
