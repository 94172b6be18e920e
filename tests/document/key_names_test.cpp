// Key-name dictionaries: parsing, loading, applying, appending, recording.

#include "document/key_names.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "document/CRC32u.h"
#include "gxt_fixtures.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using namespace korvat::testing;
namespace fs = std::filesystem;

// AB, an empty name and CD, with the given end offset.
std::string AbCdDictionary(std::uint32_t endOffset) {
    // The names start at offset 4, after the header: "AB" and its zero fill 4 to 6, the empty name
    // is the zero at 7, and "CD" with its zero fills 8 to 10. The end offset that covers them all
    // is therefore 11, where the four closing zeros begin. The explicit length 7 is needed because
    // the literal holds zeros.
    return Le32(endOffset) + std::string("AB\0\0CD\0", 7) + std::string(4, '\0');
}

// A name counts only if its terminating zero lies before the end offset. With 11 the zero of "CD"
// at offset 10 is inside, with 10 it is not, and the name is dropped. Empty names are skipped,
// repeated ones are kept in file order, and an end offset below 4 or a file too short for the
// header gives no names.
TEST(ParseDictionary, NamesUpToTheEndOffset) {
    using Names = std::vector<std::string>;
    const struct {
        std::string bytes;
        Names names;
    } cases[] = {
        {AbCdDictionary(11), {"AB", "CD"}},
        {AbCdDictionary(10), {"AB"}},  // CD has no zero before the end
        {Le32(4) + std::string(4, '\0'), {}},
        {AbCdDictionary(3), {}},
        {AbCdDictionary(0), {}},
        {AbCdDictionary(0xFFFFFFFF), {"AB", "CD"}},  // past the file: up to its end
        {Le32(99) + "AB" + std::string(1, '\0') + "XY", {"AB"}},
        {Le32(16) + std::string("N1\0N1\0N2\0", 9) + std::string(3, '\0'), {"N1", "N1", "N2"}},
        {"", {}},
        {std::string("\x0B\x00", 2), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDictionary(c.bytes), c.names);
}

class Dictionaries : public ::testing::Test {
  protected:
    fs::path Program() const { return folder / "program"; }
    fs::path Work() const { return folder / "work"; }
    void SetUp() override {
        fs::create_directory(Program());
        fs::create_directory(Work());
    }
    TempFolder folder;
};

std::optional<std::vector<std::string>> NamesOf(
    const std::optional<KeyNameDictionary>& dictionary) {
    if (!dictionary) return std::nullopt;
    return DictionaryNames(*dictionary);
}

TEST_F(Dictionaries, LoadReadsTheFileOfTheMode) {
    EXPECT_EQ(NamesOf(LoadKeyNames(Program(), true)), std::nullopt);
    WriteFile(Program() / "GTASA.nke", AbCdDictionary(11));
    WriteFile(Program() / "GTAIV.nke", Le32(4) + std::string(4, '\0'));
    EXPECT_EQ(NamesOf(LoadKeyNames(Program(), true)), (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(NamesOf(LoadKeyNames(Program(), false)), std::vector<std::string>{})
        << "loads, with no names";
    WriteFile(Program() / "GTAIV.nke", "");
    EXPECT_EQ(NamesOf(LoadKeyNames(Program(), false)), std::nullopt);
    EXPECT_STREQ(DictionaryFile(true), "GTASA.nke");
    EXPECT_STREQ(DictionaryFile(false), "GTAIV.nke");
}

// False does not mean that the name is listed: it is also the answer for an absent or empty file.
// Only true says that the file was read and the name was not found in it.
TEST_F(Dictionaries, LacksNameOnlyForAReadableNonEmptyFile) {
    const fs::path file = Program() / "GTASA.nke";
    EXPECT_FALSE(DictionaryLacksName(file, "XYZ"));
    WriteFile(file, "");
    EXPECT_FALSE(DictionaryLacksName(file, "XYZ"));
    WriteFile(file, AbCdDictionary(11));
    EXPECT_TRUE(DictionaryLacksName(file, "XYZ"));
    EXPECT_TRUE(DictionaryLacksName(file, "ab")) << "names compare byte for byte";
    EXPECT_FALSE(DictionaryLacksName(file, "CD"));
}

// The new name goes to the end offset, followed by its zero and four more, and the header then
// points just past the name's own zero. In the first case "XYZ" and its zero fill 11 to 14, so the
// end becomes 15. In the second the eight written bytes cover 11 to 18, which takes the old zeros
// and "tail" but leaves "-bytes".
TEST_F(Dictionaries, AppendWritesNameTerminatorZerosAndEndOffset) {
    const fs::path file = Program() / "GTASA.nke";
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {AbCdDictionary(11), Le32(15) + std::string("AB\0\0CD\0XYZ\0\0\0\0\0", 15)},
        // Bytes after the four zeros are overwritten only as far as needed.
        {AbCdDictionary(11) + "tail-bytes",
         Le32(15) + std::string("AB\0\0CD\0XYZ\0\0\0\0\0", 15) + "-bytes"},
        // An end offset below 4 never lets the name overwrite the header.
        {AbCdDictionary(1), Le32(8) + std::string("XYZ\0\0\0\0\0", 8) + std::string("\0\0\0", 3)},
        // Past the file's end the name goes at the end, kept apart from an
        // unfinished name.
        {Le32(500) + "AB", Le32(11) + std::string("AB\0XYZ\0\0\0\0\0", 11)},
        {Le32(500) + std::string("AB\0", 3), Le32(11) + std::string("AB\0XYZ\0\0\0\0\0", 11)},
        {"\x01\x02", Le32(8) + std::string("XYZ\0\0\0\0\0", 8)},
    };
    for (const auto& c : cases) {
        WriteFile(file, c.before);
        AppendKeyName(file, "XYZ");
        EXPECT_EQ(ReadFile(file), c.after);
        // Reading the file back proves that the new end offset takes in the added name; bytes in
        // the right place would be of no use if the header stopped short of them.
        EXPECT_EQ(ParseDictionary(ReadFile(file)).back(), "XYZ");
    }
    WriteFile(file, "");
    AppendKeyName(file, "XYZ");
    EXPECT_EQ(ReadFile(file), "") << "an empty dictionary is left alone";
    // A missing dictionary is an error, unlike an empty one, and the failed call must not leave a
    // newly created file behind.
    EXPECT_THROW(AppendKeyName(Program() / "none.nke", "XYZ"), GxtError);
    EXPECT_FALSE(fs::exists(Program() / "none.nke"));
}

// The steps build on each other: first no dictionary exists, then only the working folder has one,
// then both do. The "Couldn't find" message belongs to the first state alone, and the copy in the
// working folder must still be unchanged at the end.
TEST_F(Dictionaries, RecordAppendsOnlyToTheProgramsDictionary) {
    RecordOutcome outcome = RecordKeyName("XYZ", true, Program(), Work());
    EXPECT_FALSE(outcome.Appended);
    EXPECT_EQ(outcome.Message, "Couldn't find GTASA.nke.");
    EXPECT_EQ(RecordKeyName("XYZ", false, Program(), Work()).Message, "Couldn't find GTAIV.nke.");

    // Found in the working folder only: no message, and nothing is written.
    WriteFile(Work() / "GTASA.nke", AbCdDictionary(11));
    outcome = RecordKeyName("XYZ", true, Program(), Work());
    EXPECT_FALSE(outcome.Appended);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(ReadFile(Work() / "GTASA.nke"), AbCdDictionary(11));
    EXPECT_FALSE(fs::exists(Program() / "GTASA.nke"));

    WriteFile(Program() / "GTASA.nke", AbCdDictionary(11));
    outcome = RecordKeyName("CD", true, Program(), Work());
    EXPECT_FALSE(outcome.Appended) << "a listed name is not added again";
    EXPECT_EQ(ReadFile(Program() / "GTASA.nke"), AbCdDictionary(11));
    outcome = RecordKeyName("XYZ", true, Program(), Work());
    EXPECT_TRUE(outcome.Appended);
    EXPECT_EQ(outcome.Message, "");
    EXPECT_EQ(ParseDictionary(ReadFile(Program() / "GTASA.nke")),
              (std::vector<std::string>{"AB", "CD", "XYZ"}));
    EXPECT_EQ(ReadFile(Work() / "GTASA.nke"), AbCdDictionary(11));
}

// The defining procedure, one name at a time (each table's first entry of a
// hash looked up in a map rather than searched for).
void ApplyKeyNamesDirectly(GxtDocument& doc, std::vector<std::string> names,
                           const std::function<std::uint32_t(std::string_view)>& keyHash) {
    for (TTable& table : doc.Tables) {
        std::unordered_map<std::uint32_t, std::size_t> firstEntry;
        for (std::size_t k = 0; k < table.Keys().size(); ++k)
            firstEntry.try_emplace(table.Keys()[k].Hash, k);
        std::size_t j = 0;
        while (j < names.size()) {
            const auto entry = firstEntry.find(keyHash(names[j]));
            if (entry == firstEntry.end()) {
                ++j;
                continue;
            }
            table.SetName(entry->second, names[j]);
            names[j] = names.back();
            names.pop_back();
        }
    }
}

void ExpectSameNames(const GxtDocument& actual, const GxtDocument& expected,
                     const std::string& what) {
    for (std::size_t i = 0; i < expected.Tables.size(); ++i)
        for (std::size_t k = 0; k < expected.Tables[i].Keys().size(); ++k)
            ASSERT_EQ(actual.Tables[i].Key(k).Name(), expected.Tables[i].Key(k).Name())
                << what << ": table " << i << " entry " << k;
}

// "ABC" goes to the first entry with its hash in table A and is then used up, so the second such
// entry and the one in table B keep their hexadecimal names. The entry with hash 1 matches no
// listed name and keeps the name it had.
TEST(ApplyKeyNames, TheEarlierTableGetsTheName) {
    const std::uint32_t abc = Crc32KeyHash("ABC");
    GxtDocument doc = MakeDocument(kGxtVersionSA, {MakeTable("A", {{1, ""}, {abc, ""}, {abc, ""}}),
                                                   MakeTable("B", {{abc, ""}})});
    doc.Tables[0].SetName(0, "OLDNAME");
    ApplyKeyNames(doc, {"XYZ", "ABC"}, true);
    EXPECT_EQ(doc.Tables[0].Key(0).Name(), "OLDNAME");
    EXPECT_EQ(doc.Tables[0].Key(1).Name(), "ABC");
    EXPECT_EQ(doc.Tables[0].Key(2).Name(), HexKeyName(abc));
    EXPECT_EQ(doc.Tables[1].Key(0).Name(), HexKeyName(abc));
    // GTA IV hashes fold case.
    GxtDocument iv = MakeDocument(kGxtVersionIV, {MakeTable("A", {{JenkinsKeyHash("abc"), ""}})});
    // The hash ignores case, but the entry receives the name exactly as the dictionary spells it.
    ApplyKeyNames(iv, {"AbC"}, false);
    EXPECT_EQ(iv.Tables[0].Key(0).Name(), "AbC");
}

// Names that share a hash all go to one entry; the one the procedure gives
// last stays, which depends on how the earlier tables' passes moved the list
// (a moved name is tried at once), not on the dictionary's order.
TEST(ApplyKeyNames, OfNamesSharingAHashTheLastOneGivenStays) {
    struct Case {
        const char* What;
        std::vector<std::uint32_t> TableHashes;  // one table of one entry each
        std::vector<std::pair<std::string, std::uint32_t>> Names;
        std::vector<std::string> Expected;  // each table's entry name
    };
    const Case cases[] = {
        // Pass 0 gives A, moves D into A's place, gives B; pass 1 meets D
        // first, then C moved into D's place.
        {"an entry of several names in two tables",
         {1, 2},
         {{"A", 1}, {"B", 1}, {"C", 2}, {"D", 2}},
         {"B", "C"}},
        // Only the last table's entry gets two names; the passes before move
        // D ahead of B.
        {"moves made by the passes before",
         {0, 1, 2},
         {{"A", 0}, {"B", 2}, {"C", 1}, {"D", 2}},
         {"A", "C", "B"}},
        {"one name each", {1, 2}, {{"A", 2}, {"B", 1}, {"C", 3}}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        std::vector<TTable> tables;
        for (const std::uint32_t hash : c.TableHashes)
            tables.push_back(MakeTable("T", {{hash, ""}}));
        GxtDocument doc = MakeDocument(kGxtVersionSA, tables);
        std::vector<std::string> names;
        std::unordered_map<std::string, std::uint32_t> hashes;
        for (const auto& [name, hash] : c.Names) {
            names.push_back(name);
            hashes[name] = hash;
        }
        ApplyKeyNamesWithHash(doc, names,
                              [&](std::string_view name) { return hashes.at(std::string(name)); });
        std::vector<std::string> given;
        for (const TTable& table : doc.Tables) given.push_back(table.Key(0).Name());
        EXPECT_EQ(given, c.Expected) << c.What;
    }
}

TEST(ApplyKeyNames, MatchesTheOneNameAtATimeProcedure) {
    std::mt19937 random(2024);
    // A tiny hash space: many different names share a hash.
    const auto tinyHash = [](std::string_view name) { return Crc32KeyHash(name) % 7; };
    for (int round = 0; round < 3000; ++round) {
        std::uniform_int_distribution<int> nameCount(0, 14);
        std::uniform_int_distribution<int> letter(0, 5);
        std::uniform_int_distribution<int> tableCount(0, 5);
        std::uniform_int_distribution<int> entryCount(0, 6);
        std::uniform_int_distribution<std::uint32_t> hash(0, 8);
        std::vector<std::string> names(static_cast<std::size_t>(nameCount(random)));
        for (std::string& name : names) {
            name = std::string(1, static_cast<char>('A' + letter(random)));
            if (letter(random) < 2) name += static_cast<char>('A' + letter(random));
        }
        std::vector<TTable> tables;
        const int t = tableCount(random);
        for (int i = 0; i < t; ++i) {
            std::vector<EntrySpec> entries;
            const int e = entryCount(random);
            for (int k = 0; k < e; ++k) entries.push_back({hash(random), ""});
            tables.push_back(MakeTable("T", entries));
        }
        GxtDocument fast = MakeDocument(kGxtVersionSA, tables);
        GxtDocument direct = fast;
        ApplyKeyNamesWithHash(fast, names, tinyHash);
        ApplyKeyNamesDirectly(direct, names, tinyHash);
        ExpectSameNames(fast, direct, "round " + std::to_string(round));
    }
}

// Large tables meet thousands of names in one pass, which are put in order
// differently from the few names of a small table.
TEST(ApplyKeyNames, LargeTablesMatchTheOneNameAtATimeProcedure) {
    std::mt19937 random(77);
    const auto smallHash = [](std::string_view name) { return Crc32KeyHash(name) % 300; };
    std::vector<std::string> names(6000);
    // Because of the modulo, N0 to N999 are listed twice. The 5000 different names share 300
    // hashes, about 17 names to each, while entry hashes from 300 to 399 match none.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "N" + std::to_string(i % 5000);
    std::uniform_int_distribution<std::uint32_t> hash(0, 399);
    std::vector<TTable> tables;
    // The table of 40 stands between two large ones, so it must receive exactly the names that the
    // first one left over.
    for (const int size : {1800, 40, 2500}) {
        std::vector<EntrySpec> entries;
        for (int k = 0; k < size; ++k) entries.push_back({hash(random), ""});
        tables.push_back(MakeTable("T", entries));
    }
    GxtDocument fast = MakeDocument(kGxtVersionSA, tables);
    GxtDocument direct = fast;
    ApplyKeyNamesWithHash(fast, names, smallHash);
    ApplyKeyNamesDirectly(direct, names, smallHash);
    ExpectSameNames(fast, direct, "large tables");
}

// Dictionaries and documents of tens of thousands of names and entries, with
// tables of every size, some empty.
TEST(ApplyKeyNames, ManyPiecesMatchTheOneNameAtATimeProcedure) {
    const std::function<std::uint32_t(std::string_view)> crc = Crc32KeyHash;
    const struct {
        const char* what;
        std::function<std::uint32_t(std::string_view)> hash;
        bool duplicates;  // some names listed twice
    } cases[] = {
        {"each hash its own name", crc, false},
        {"names listed twice", crc, true},
        {"names sharing hashes", [](std::string_view name) { return Crc32KeyHash(name) % 50000; },
         false},
    };
    for (const auto& c : cases) {
        std::mt19937 random(13);
        std::vector<std::string> names(60000);
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = "N" + std::to_string(i * 7919 % 100003);
        if (c.duplicates)
            for (std::size_t i = 0; i < names.size(); i += 97)
                names[i] = names[random() % names.size()];
        std::uniform_int_distribution<int> tableSize(0, 1500);
        std::uniform_int_distribution<std::size_t> nameIndex(0, names.size() - 1);
        std::vector<TTable> tables;
        for (int t = 0; t < 60; ++t) {
            std::vector<EntrySpec> entries;
            const int size = t % 17 == 5 ? 0 : tableSize(random);
            for (int k = 0; k < size; ++k) {
                const std::uint32_t roll = random() % 10;
                const std::uint32_t hash = roll == 0
                                               ? static_cast<std::uint32_t>(random())  // no name's
                                           : roll == 1 && k > 0 ? entries.back().Hash  // again
                                                                : c.hash(names[nameIndex(random)]);
                entries.push_back({hash, ""});
            }
            tables.push_back(MakeTable("T", entries));
        }
        GxtDocument fast = MakeDocument(kGxtVersionSA, tables);
        GxtDocument direct = fast;
        ApplyKeyNamesWithHash(fast, names, c.hash);
        ApplyKeyNamesDirectly(direct, names, c.hash);
        ExpectSameNames(fast, direct, c.what);
    }
}

}  // namespace
}  // namespace korvat
