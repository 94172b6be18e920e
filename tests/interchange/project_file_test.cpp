/*
 * Checks the text form in which entry states are kept beside a GXT file. States are serialized and
 * parsed back directly, with Windows line ends, and through a file on disk, and hand-written bytes
 * that break a rule must be refused with an exact message. Sample() supplies the awkward records
 * for the round trips. The last test builds plainer states and has git merge two edited versions,
 * which rests on the sorted records being parted by blank lines.
 */
#include "interchange/project_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "tests/support/entry_records.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::Rec;

using testing::ReadFile;
using testing::TempFolder;

// Starts at 1, so NUL is left out, and ends with four plain characters: a backslash, an n and two
// backslashes. Unescaping twice, or writing backslashes unescaped, would change them.
std::string AllBytes() {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes + "\\n\\\\";  // escapes' own spelling as text
}

EntryStates Sample() {
    EntryStates states;
    states.Set({"MAIN", 0x10}, Rec()
                                   .State(EntryState::NeedsReview)
                                   .Hash(0x0123456789ABCDEFULL)
                                   .Earlier(AllBytes())
                                   .Note("\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5\t\x98")
                                   .Done());
    states.Set({"MAIN", 0x10, 2}, Rec().State(EntryState::KeepOriginal).Done());
    // A hash of zero is still a hash: the sorting test looks for this record's line, so it may not
    // be dropped as empty.
    states.Set({"AAA", 0xFFFFFFFF}, Rec().Hash(0).Done());
    states.Set({"MAIN", 0x05}, Rec().State(EntryState::NotForTranslation).Done());
    states.SetObsolete({"MAIN", 0x10}, "dropped\r\n");
    // Empty text must stay distinct from a missing text field, which the parser refuses for an
    // obsolete record.
    states.SetObsolete({"GONE", 0x01}, "");
    return states;
}

TEST(ProjectFile, EveryByteComesBackAndRecordsAreSorted) {
    const EntryStates states = Sample();
    const std::string bytes = SerializeProjectFile(states);
    EXPECT_EQ(ParseProjectFile(bytes, "x"), states);
    EXPECT_EQ(SerializeProjectFile(ParseProjectFile(bytes, "x")), bytes);
    // Sorted by table and key, an obsolete record after the live one.
    const auto at = [&](const char* line) { return bytes.find(line); };
    // The line break in each searched line keeps MAIN/10 from matching MAIN/10#2. A missing line
    // gives npos, the largest value, so it fails as the left side.
    EXPECT_LT(at("entry AAA/FFFFFFFF\n"), at("obsolete GONE/01\n"));
    EXPECT_LT(at("obsolete GONE/01\n"), at("entry MAIN/05\n"));
    EXPECT_LT(at("entry MAIN/05\n"), at("entry MAIN/10\n"));
    EXPECT_LT(at("entry MAIN/10\n"), at("obsolete MAIN/10\n"));
    EXPECT_LT(at("obsolete MAIN/10\n"), at("entry MAIN/10#2\n"));
    // The Windows-1251 note is stored as UTF-8 with its tab escaped; byte 0x98, which the code
    // page leaves unassigned, becomes U+0098.
    EXPECT_NE(at("\nnote Примечание\\t\xC2\x98\n"), std::string::npos);
    EXPECT_NE(at("\ntext dropped\\r\\n\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\n\n\n"), std::string::npos);
}

TEST(ProjectFile, AWindowsCheckoutReadsAsWritten) {
    const std::string bytes = SerializeProjectFile(Sample());
    std::string crlf;
    // Only line ends change here, since a CR or LF inside a text is written as an escape.
    for (const char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ParseProjectFile(crlf, "x"), Sample());
}

TEST(ProjectFile, WhatTheWriterWouldNotWriteIsRefusedWithItsLine) {
    struct Case {
        std::string Bytes;
        std::string Message;
    };
    const std::string head = "korvat-project 1\n\n";
    const Case cases[] = {
        {"something else\n", "p.korvat:1: not a korvat project file"},
        {head + "entry MAIN/10\nstate lost\n", "p.korvat:4: unknown state \"lost\""},
        {head + "entry MAIN/10\ncolour red\n", "p.korvat:4: unknown field \"colour\""},
        {head + "entry MAIN/0010\nnote x\n", "p.korvat:3: not an entry address: \"MAIN/0010\""},
        {head + "entry MAIN/10\noriginal 12\n",
         "p.korvat:4: not a hash of 16 hexadecimal digits: \"12\""},
        {head + "entry MAIN/10\nnote a\\qb\n", "p.korvat:4: unknown escape \"\\q\""},
        {head + "entry MAIN/10\nnote a\nstate needs-review\n",
         "p.korvat:5: field \"state\" out of order or twice"},
        {head + "entry MAIN/20\nnote a\n\nentry MAIN/10\nnote b\n",
         "p.korvat:6: records out of order or twice: \"MAIN/10\""},
        {head + "entry MAIN/10\nnote a\nentry MAIN/20\n",
         "p.korvat:5: a record starts before the blank line that ends the last"},
        {head + "obsolete MAIN/10\n\n", "p.korvat:4: an obsolete entry without its text"},
        {head + "entry MAIN/10\nnote \xE2\x82\xAC\xE2\x80\xA8\n",
         "p.korvat:4: a character Windows-1251 cannot hold in \"\\xE2\\x82\\xAC\\xE2\\x80\\xA8\""},
    };
    for (const Case& c : cases) {
        try {
            ParseProjectFile(c.Bytes, "p.korvat");
            ADD_FAILURE() << "accepted: " << c.Bytes;
        } catch (const GxtError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
    // No bytes at all count as a file without states, not as a bad first line.
    EXPECT_TRUE(ParseProjectFile("", "p.korvat").Empty());
}

TEST(ProjectFile, WrittenBesideTheGxtOnlyWhenThereIsSomethingToKeep) {
    const TempFolder folder;
    const auto gxt = folder / "russian.gxt";
    EXPECT_EQ(ProjectFilePath(gxt), folder / "russian.gxt.korvat");
    WriteProjectFile(gxt, {});
    EXPECT_FALSE(std::filesystem::exists(ProjectFilePath(gxt)));
    EXPECT_TRUE(ReadProjectFile(gxt).Empty());

    WriteProjectFile(gxt, Sample());
    EXPECT_EQ(ReadProjectFile(gxt), Sample());
    WriteProjectFile(gxt, {});  // the states went: the file stays, holding none
    EXPECT_EQ(ReadFile(ProjectFilePath(gxt)), "korvat-project 1\n");
}

// Two translators change the states of different entries on two branches;
// git merges the project files without a conflict.
TEST(ProjectFile, GitMergesChangesOfDifferentEntries) {
#ifdef _WIN32
    GTEST_SKIP() << "runs git through a POSIX shell";
#endif
    const TempFolder folder;
    const auto repo = folder.Path();
    // The identity is given on the command line so that commits work without a git configuration,
    // and the first branch is named main because it is checked out by that name later.
    const auto git = [&](const std::string& args) {
        const std::string command = "git -C '" + repo.string() +
                                    "' -c user.name=t -c user.email=t@example.org "
                                    "-c init.defaultBranch=main " +
                                    args + " >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    const auto gxt = repo / "russian.gxt";
    EntryStates base;
    for (std::uint32_t hash = 0x10; hash < 0x16; ++hash)
        base.Set({"MAIN", hash}, Rec().Hash(hash).Done());
    ASSERT_EQ(git("init -q ."), 0) << "git is needed for this test";
    WriteProjectFile(gxt, base);
    ASSERT_EQ(git("add russian.gxt.korvat"), 0);
    ASSERT_EQ(git("commit -q -m base"), 0);

    EntryStates ours = base;
    ours.Set({"MAIN", 0x12}, Rec().Hash(0x12).Note("ours").Done());
    // Branching right after the base commit makes it the common ancestor of both edits.
    ASSERT_EQ(git("checkout -q -b theirs"), 0);
    EntryStates theirs = base;
    theirs.Set({"MAIN", 0x13}, Rec().State(EntryState::KeepOriginal).Hash(0x13).Done());
    // A default record amounts to none: the expected result has 0x11 removed. With 0x12 changed by
    // the other side, the edits lie in neighbouring records.
    theirs.Set({"MAIN", 0x11}, EntryRecord{});
    WriteProjectFile(gxt, theirs);
    ASSERT_EQ(git("commit -q -am theirs"), 0);
    ASSERT_EQ(git("checkout -q main"), 0);
    WriteProjectFile(gxt, ours);
    ASSERT_EQ(git("commit -q -am ours"), 0);
    ASSERT_EQ(git("merge -q --no-edit theirs"), 0) << ReadFile(ProjectFilePath(gxt));

    EntryStates both = ours;
    both.Set({"MAIN", 0x13}, *theirs.Find({"MAIN", 0x13}));
    both.Remove({"MAIN", 0x11});
    EXPECT_EQ(ReadProjectFile(gxt), both);
}

}  // namespace
}  // namespace korvat
