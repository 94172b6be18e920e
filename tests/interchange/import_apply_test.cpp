/*
 * Checks how parsed lines of a text export are written back into one table of a GXT document, and
 * how a file name picks that table. A line's key becomes a hash, read as hexadecimal for Txt or
 * computed from a name for Ntxt, and each entry of the chosen table with that hash takes the
 * line's text. The returned count adds up the entries replaced line by line, so an entry written
 * twice counts twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CRC32u.h"
#include "interchange/exchange_format.h"
#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::Texts;
using Lines = std::vector<ImportLine>;

// Decoding is off, so texts go in without the font encoding; the second value chooses GTA SA over
// GTA IV.
const TextSettings kPlain{false, true, nullptr};

// The hash 0x1234 sits twice in MAIN and once in OTHER, so a test can see that twins change
// together while the neighbouring table stays as it was.
class ApplyTxt : public ::testing::Test {
  protected:
    GxtDocument doc = MakeDocument({
        MakeTable("OTHER", {{0x1234, "other"}}),
        MakeTable("MAIN",
                  {{0x1234, "a"}, {0xABC, "b"}, {0x5, "c"}, {0x1234, "d"}, {0xDEADBEEF, "e"}}),
    });

    int Apply(const Lines& lines, const TextSettings& settings = kPlain) {
        return ApplyImportLines(doc, 1, lines, ExchangeFormat::Txt, settings);
    }
    std::vector<std::string> Main() const { return Texts(doc.Tables[1]); }
};

TEST_F(ApplyTxt, EveryEntryWithTheHashGetsTheTextAndCounts) {
    EXPECT_EQ(Apply({{"1234", "new"}}), 2);
    EXPECT_EQ(Main(), (std::vector<std::string>{"new", "b", "c", "new", "e"}));
    EXPECT_EQ(Texts(doc.Tables[0]), std::vector<std::string>{"other"});
}

TEST_F(ApplyTxt, LaterLinesWinAndEveryLineCounts) {
    EXPECT_EQ(Apply({{"DEADBEEF", "first"}, {"DEADBEEF", "second"}}), 2);
    EXPECT_EQ(Main()[4], "second");
}

TEST_F(ApplyTxt, EmptyTextReplacesAndCounts) {
    EXPECT_EQ(Apply({{"DEADBEEF", ""}}), 1);
    EXPECT_EQ(Main()[4], "");
}

TEST_F(ApplyTxt, SmallHashesMatchInBothForms) {
    // A hash below 0x1000 has two spellings: 0xABC is 0ABC or ABC, and 0x5 is 0005 or 05.
    EXPECT_EQ(Apply({{"0ABC", "padded"}, {"0005", "five"}}), 2);
    EXPECT_EQ(Main()[1], "padded");
    EXPECT_EQ(Main()[2], "five");
    EXPECT_EQ(Apply({{"ABC", "short"}, {"05", "two digits"}}), 2);
    EXPECT_EQ(Main()[1], "short");
    EXPECT_EQ(Main()[2], "two digits");
}

TEST_F(ApplyTxt, KeysInOtherFormsMatchNothing) {
    // Keys match by exact spelling, not by numeric value: 5, 005 and 00ABC would parse to hashes
    // that MAIN holds, yet they must be passed over, as must lower case, a 0x prefix and blanks.
    const Lines lines = {{"deadbeef", "x"}, {"DeadBeef", "x"}, {"0DEADBEEF", "x"},
                         {"5", "x"},        {"005", "x"},      {"00ABC", "x"},
                         {"01234", "x"},    {"0x1234", "x"},   {" 1234", "x"},
                         {"", "x"},         {"12 34", "x"},    {"1234567890", "x"}};
    const auto before = Main();
    EXPECT_EQ(Apply(lines), 0);
    EXPECT_EQ(Main(), before);
}

// The key of a line stands for a hash exactly when it is that hash's key
// field or, below 0x1000, its HexKeyName.
TEST(TxtKeyHash, AcceptsExactlyTheTwoFormsOfAHash) {
    const std::uint32_t hashes[] = {0x0,     0x1,       0xF,        0x10,       0xFF,      0x100,
                                    0xABC,   0xFFF,     0x1000,     0x1234,     0xFFFF,    0x10000,
                                    0xFFFFF, 0x1000000, 0x0BADF00D, 0x80000000, 0xFFFFFFFF};
    for (std::uint32_t hash : hashes) {
        const std::string field = TxtKeyField(hash);
        // The valid forms are mixed with near misses that have a zero too many or a digit too few.
        // Cutting digits can spell another hash: 1234 loses two and becomes 34, a valid form of
        // 0x34.
        const std::string candidates[] = {field,
                                          HexKeyName(hash),
                                          "0" + field,
                                          "00" + field,
                                          field.substr(1),
                                          field.substr(2),
                                          HexKeyName(hash).substr(1),
                                          "0" + HexKeyName(hash)};
        for (const std::string& key : candidates) {
            const bool isAForm = key == field || (hash < 0x1000 && key == HexKeyName(hash));
            const std::optional<std::uint32_t> parsed = TxtKeyHash(key);
            EXPECT_EQ(parsed == hash, isAForm) << std::hex << hash << " key " << key;
            if (!isAForm && parsed) {
                // Some other hash's form, then: check it is exactly that.
                EXPECT_TRUE(key == TxtKeyField(*parsed) ||
                            (*parsed < 0x1000 && key == HexKeyName(*parsed)))
                    << key;
            }
        }
    }
}

TEST_F(ApplyTxt, TextsAreEncodedForStorage) {
    const TextSettings fixed{true, false, nullptr};
    EXPECT_EQ(Apply({{"DEADBEEF", "\xC0\xFF~"}}, fixed), 1);
    EXPECT_EQ(Main()[4], "\x8E\xCD~");
}

TEST_F(ApplyTxt, ZeroBytesAreNeverStored) {
    // The explicit length 3 keeps the zero byte in the string; built from the literal alone, it
    // would end after a. The zero is stored as a space.
    EXPECT_EQ(Apply({{"DEADBEEF", std::string("a\0b", 3)}}), 1);
    EXPECT_EQ(Main()[4], "a b");
}

TEST_F(ApplyTxt, OnlyTextsChange) {
    const TTable before = doc.Tables[1];
    // The copy is taken before the order is reversed, so the loop below shows that neither
    // SetOrder nor the import moves keys.
    doc.Tables[1].SetOrder({4, 3, 2, 1, 0});
    Apply({{"1234", "x"}, {"0ABC", "y"}});
    const TTable& after = doc.Tables[1];
    EXPECT_EQ(after.Order(), (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
    ASSERT_EQ(after.Keys().size(), before.Keys().size());
    for (std::size_t k = 0; k < before.Keys().size(); ++k) {
        EXPECT_EQ(after.Keys()[k].Hash, before.Keys()[k].Hash);
        EXPECT_EQ(after.Key(k).Name(), before.Key(k).Name());
    }
}

// An import looks for each line's entries first where the last line's
// ended; whatever order the lines come in, each finds every entry of its hash.
TEST(ApplyTxtLineOrder, EveryOrderFindsEveryEntryOfTheHash) {
    struct Case {
        const char* what;
        Lines lines;
        std::vector<std::string> texts;
        int replaced;
    };
    // Going back to an earlier hash gives 1 + 1 + 2 + 1 + 1 = 6, because 0x20 has two entries and
    // 0x40 is written twice. Unknown keys add 0 and must not upset the search for the next line.
    const Case cases[] = {
        {"key order",
         {{"0010", "1"}, {"0020", "2"}, {"0030", "3"}, {"0040", "4"}},
         {"1", "2", "2", "3", "4"},
         5},
        {"reverse order",
         {{"0040", "4"}, {"0030", "3"}, {"0020", "2"}, {"0010", "1"}},
         {"1", "2", "2", "3", "4"},
         5},
        {"a hash twice in a row",
         {{"0020", "x"}, {"0020", "y"}, {"0030", "3"}},
         {"a", "y", "y", "3", "e"},
         5},
        {"unknown keys between",
         {{"0010", "1"}, {"0015", "-"}, {"0020", "2"}, {"0FFF", "-"}, {"0040", "4"}},
         {"1", "2", "2", "d", "4"},
         4},
        {"back to an earlier hash",
         {{"0030", "3"}, {"0040", "4"}, {"0020", "2"}, {"0010", "1"}, {"0040", "!"}},
         {"1", "2", "2", "3", "!"},
         6},
    };
    for (const Case& c : cases) {
        GxtDocument doc = MakeDocument(
            {MakeTable("MAIN", {{0x10, "a"}, {0x20, "b"}, {0x20, "c"}, {0x30, "d"}, {0x40, "e"}})});
        EXPECT_EQ(ApplyImportLines(doc, 0, c.lines, ExchangeFormat::Txt, kPlain), c.replaced)
            << c.what;
        EXPECT_EQ(Texts(doc.Tables[0]), c.texts) << c.what;
    }
}

TEST_F(ApplyTxt, TableOutOfRangeChangesNothing) {
    // The document has two tables, so 2 is the first index past the end; both bad indexes return 0
    // rather than fail.
    EXPECT_EQ(ApplyImportLines(doc, 2, {{"1234", "x"}}, ExchangeFormat::Txt, kPlain), 0);
    EXPECT_EQ(ApplyImportLines(doc, -1, {{"1234", "x"}}, ExchangeFormat::Txt, kPlain), 0);
    EXPECT_EQ(Main()[0], "a");
}

TEST(ApplyNtxt, NamesAreHashedWithTheKeyHashOfTheMode) {
    const std::uint32_t saIntro = Crc32KeyHash("INTRO");
    const std::uint32_t ivIntro = JenkinsKeyHash("INTRO");
    // One name gives two hashes, one per game, so both sit in the table and the entry that changes
    // shows which hash was used.
    GxtDocument doc = MakeDocument({MakeTable(
        "MAIN", {{saIntro, "sa"}, {ivIntro, "iv"}, {saIntro, "sa twin"}, {0x1234, "hex"}})});
    // The lambda works on the same document throughout, so each expected list also carries the
    // results of earlier calls.
    auto apply = [&](const Lines& lines, bool gtasa) {
        return ApplyImportLines(doc, 0, lines, ExchangeFormat::Ntxt, {false, gtasa, nullptr});
    };

    EXPECT_EQ(apply({{"INTRO", "A"}}, true), 2);
    EXPECT_EQ(Texts(doc.Tables[0]), (std::vector<std::string>{"A", "iv", "A", "hex"}));
    EXPECT_EQ(apply({{"intro", "B"}}, true), 0);   // GTA SA hashes the bytes as they stand
    EXPECT_EQ(apply({{"intro", "C"}}, false), 1);  // GTA IV ignores the case
    EXPECT_EQ(Texts(doc.Tables[0]), (std::vector<std::string>{"A", "C", "A", "hex"}));
    // An entry without a key name is exported under its hexadecimal name,
    // which hashes to something else.
    EXPECT_EQ(apply({{"1234", "D"}}, true), 0);
}

TEST(ApplyNtxt, EmptyNameHashesAsTheEmptyName) {
    // The CRC variant gives 0xFFFFFFFF for no bytes and the Jenkins one gives 0, so an empty name
    // is a real key here, unlike in Txt lines.
    GxtDocument doc = MakeDocument({MakeTable("MAIN", {{0xFFFFFFFF, "sa"}, {0x0, "iv"}})});
    EXPECT_EQ(ApplyImportLines(doc, 0, {{"", "x"}}, ExchangeFormat::Ntxt, {false, true, nullptr}),
              1);
    EXPECT_EQ(ApplyImportLines(doc, 0, {{"", "y"}}, ExchangeFormat::Ntxt, {false, false, nullptr}),
              1);
    EXPECT_EQ(Texts(doc.Tables[0]), (std::vector<std::string>{"x", "y"}));
}

TEST(ApplyNtxt, NamesWithInnerSpacesKeepThem) {
    GxtDocument doc = MakeDocument({MakeTable("MAIN", {{Crc32KeyHash("A B"), "old"}})});
    // Parsing drops the blanks around the name but not the one inside, which is part of the hashed
    // bytes.
    EXPECT_EQ(ApplyImportLines(doc, 0, ParseImportBytes("  A B  || new\r\n"), ExchangeFormat::Ntxt,
                               {false, true, nullptr}),
              1);
    EXPECT_EQ(doc.Tables[0].Key(0).Text(), "new");
}

TEST(FindImportTable, ComparesTheFileNameWithTableNamePlusExtension) {
    // The length 8 keeps the zeros and the q in the last name, which a plain literal would cut off
    // at the first zero.
    const GxtDocument doc =
        MakeDocument({MakeTable("INTRO", {}), MakeTable("MAIN", {}), MakeTable("main", {}),
                      MakeTable("\xC0\xC1", {}), MakeTable("LONGNAME", {}),
                      MakeTable(std::string("MENU\0\0q\0", 8), {})});
    struct Case {
        const char* fileName;
        ExchangeFormat format;
        std::optional<int> table;
        const char* stem;
    };
    // The stem ends at the first dot after the last slash or backslash, so MAIN.backup.txt reports
    // MAIN, but a table matches only when its name plus the extension equals the whole file name.
    // With no dot the stem is empty.
    const Case cases[] = {
        {"MAIN.txt", ExchangeFormat::Txt, 1, "MAIN"},
        {"main.TXT", ExchangeFormat::Txt, 1, "main"},  // the first table that matches
        {"/some/folder/Main.txt", ExchangeFormat::Txt, 1, "Main"},
        {"C:\\games\\MAIN.txt", ExchangeFormat::Txt, 1, "MAIN"},
        {"MAIN.ntxt", ExchangeFormat::Ntxt, 1, "MAIN"},
        {"MAIN.ntxt", ExchangeFormat::Txt, std::nullopt, "MAIN"},
        {"MAIN.txt", ExchangeFormat::Ntxt, std::nullopt, "MAIN"},
        {"MAIN.backup.txt", ExchangeFormat::Txt, std::nullopt, "MAIN"},
        {"MAIN", ExchangeFormat::Txt, std::nullopt, ""},
        {"\xE0\xE1.txt", ExchangeFormat::Txt, 3, "\xE0\xE1"},  // Cyrillic letters ignore case too
        {"LONGNAME.TXT", ExchangeFormat::Txt, 4, "LONGNAME"},
        {".txt", ExchangeFormat::Txt, std::nullopt, ""},
        {"menu.txt", ExchangeFormat::Txt, 5,
         "menu"},  // bytes after the first zero are not the name
    };
    for (const Case& c : cases) {
        const ImportTarget target = FindImportTable(doc, c.fileName, c.format);
        EXPECT_EQ(target.TableIndex, c.table) << c.fileName;
        EXPECT_EQ(target.Stem, c.stem) << c.fileName;
    }
}

}  // namespace
}  // namespace korvat
