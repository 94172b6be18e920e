// export followed by import restores every text: importing the exported files
// into a copy whose texts were overwritten gives the bytes of a plain resave.
#include <gtest/gtest.h>

#include <optional>

#include "companion_runner.h"
#include "document/CRC32u.h"
#include "document/SA_GXT.h"
#include "gxt_bytes.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"

namespace korvat::testing {
namespace {

// Writes a GXT file of generated texts and a twin with the same tables and hashes but "ZZ" in
// every entry, exports the first, imports the exported files into the twin and compares the result
// byte for byte with a resave. SurvivingCodes finds the codes that the case's settings can carry,
// TextOf draws on those alone, and MakeDocument builds both files. The settings computed here and
// the options given to the companion must describe the same mode, decoding and font map, or the
// texts could hold codes that do not come back.
struct RoundTripCase {
    const char* Label;
    bool SixteenBit;
    std::optional<std::string> Mode;  // unset: the companion chooses by the file
    bool Decoding;
    bool Named;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Label; }

// Mirrors the companion's own choice when no --mode is given: SA rules for an 8-bit file, IV rules
// for a 16-bit one. A given mode wins over the file, so "iv" on an 8-bit file returns false.
bool UsesGtaSa(const RoundTripCase& c) { return c.Mode ? *c.Mode == "sa" : !c.SixteenBit; }

// A map that draws Cyrillic letters in the upper slots, as translations do.
std::array<unsigned char, kFontSlots> TranslationSlots() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    for (int s = 96; s < kFontSlots; ++s) slots[s] = static_cast<unsigned char>(0xC0 + (s - 96));
    return slots;
}

// File codes whose text survives an export and an import under `settings`:
// they come back as themselves, and their screen form is no line break (and,
// at either end of a text, nothing the import trims).
struct Survivors {
    std::string Inner;
    std::string Ends;
};

// Decodes and re-encodes each one-byte text. Where two codes show the same character, at most one
// of them can come back, so the other is dropped.
Survivors SurvivingCodes(const TextSettings& settings) {
    Survivors s;
    for (int code = 1; code < 256; ++code) {
        const std::string stored(1, static_cast<char>(code));
        const std::string shown = DecodeForDisplay(stored, settings);
        if (EncodeForStorage(shown, settings) != stored) continue;
        if (shown[0] == '\r' || shown[0] == '\n') continue;
        s.Inner += stored;
        // Without the cast, a screen byte such as 0xC0 would be negative where char is signed, and
        // would be missing from Ends.
        if (static_cast<unsigned char>(shown[0]) > 0x20) s.Ends += stored;
    }
    return s;
}

// The third name is in Windows-1251 bytes, while the test expects its exported file under the
// UTF-8 form of the same name.
const std::vector<std::string> kTableNames{"MAIN", "AUD", "\xD2\xC5\xCA\xD1\xD2" /* ТЕКСТ */};
constexpr int kEntriesPerTable = 12;

std::string KeyNameOf(int table, int entry) {
    return "T" + std::to_string(table) + "E" + std::to_string(entry);
}

std::uint32_t HashOf(const RoundTripCase& c, int table, int entry) {
    // The hash depends on the mode as well as the name, so the file must be built with the rule
    // the companion will use.
    if (c.Named) return KeyHash(KeyNameOf(table, entry), UsesGtaSa(c));
    if (table == 0 && entry == 1) return 0xABC;  // below 0x1000: a short key field
    // Table 2, entry 11 gives 0x12000BBB. An entry adds at most 0xBBB, far below the step between
    // tables, so no two of these hashes meet.
    return 0x10000000u + static_cast<std::uint32_t>(table) * 0x01000000u +
           static_cast<std::uint32_t>(entry) * 0x111u;
}

std::string TextOf(const Survivors& codes, int table, int entry) {
    if (entry == 0) return "";  // an empty text comes back empty
    // Entry 1 of table 0 gets 1 + 7 % 25 = 8 codes, entry 7 gets 1 + 49 % 25 = 25, the longest
    // possible.
    const int length = 1 + (entry * 7 + table * 3) % 25;
    std::string text;
    for (int i = 0; i < length; ++i) {
        const bool end = i == 0 || i == length - 1;
        const std::string& pool = end ? codes.Ends : codes.Inner;
        // For entry 1 of table 0 the indices run 31, 44, 57 and on, wrapped to the pool's size. An
        // empty pool would divide by zero, so the test asserts that Ends has codes before it
        // builds a document; Inner holds all of Ends.
        text += pool[static_cast<std::size_t>(entry * 31 + table * 17 + i * 13) % pool.size()];
    }
    return text;
}

GxtDocument MakeDocument(const RoundTripCase& c, const Survivors& codes, bool blank) {
    GxtDocument doc;
    doc.GxtVersion = c.SixteenBit ? kGxtVersionIV : kGxtVersionSA;
    for (int t = 0; t < static_cast<int>(kTableNames.size()); ++t) {
        TTable table;
        std::copy(kTableNames[t].begin(), kTableNames[t].end(), table.Name);
        for (int e = 0; e < kEntriesPerTable; ++e)
            table.AddKey(HashOf(c, t, e), blank ? "ZZ" : TextOf(codes, t, e));
        doc.Tables.push_back(table);
    }
    return doc;
}

// The leading length counts its own four bytes. Each table's names take 10 * 5 + 2 * 6 = 62 bytes
// with their NULs, three tables 186, so the length is 190.
std::string DictionaryBytes() {
    std::string names;
    for (int t = 0; t < static_cast<int>(kTableNames.size()); ++t)
        for (int e = 0; e < kEntriesPerTable; ++e) names += KeyNameOf(t, e) + '\0';
    return Bytes().U32(static_cast<std::uint32_t>(4 + names.size())).Text(names).Zeros(4).Str();
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ExportThenImportGivesBackTheResavedFile) {
    const RoundTripCase& c = GetParam();
    TempFolder folder;
    FontMapTable map;
    map.SetSlots(TranslationSlots());
    const TextSettings settings{c.Decoding, UsesGtaSa(c), &map};
    const Survivors codes = SurvivingCodes(settings);
    ASSERT_FALSE(codes.Ends.empty());

    GxtDocument original = MakeDocument(c, codes, false);
    GxtDocument blank = MakeDocument(c, codes, true);
    WriteFile(folder / "original.gxt", SerializeGxt(original));
    WriteFile(folder / "blank.gxt", SerializeGxt(blank));
    // Only this folder is made here; the export has to create its own output folder, which also
    // has a Cyrillic name.
    std::filesystem::create_directories(folder / "карта");
    WriteFile(folder / "карта/FONTS.fmp", FontMapFileBytes(TranslationSlots()));
    WriteFile(folder / "names.nke", DictionaryBytes());

    std::vector<std::string> options;
    if (c.Mode) options.insert(options.end(), {"--mode", *c.Mode});
    if (c.Decoding)
        options.insert(options.end(),
                       {"--decoding", "--fontmap", ToUtf8(folder / "карта/FONTS.fmp")});

    // The expected bytes come from the companion's own writer, so the comparison asks for no more
    // than a plain resave keeps.
    const auto resave =
        RunCompanion({"resave", ToUtf8(folder / "original.gxt"), ToUtf8(folder / "expected.gxt")});
    ASSERT_EQ(resave.ExitCode, 0) << resave.Err;

    std::vector<std::string> exportArgs{"export", ToUtf8(folder / "original.gxt"), "--dir",
                                        ToUtf8(folder / "тексты")};
    exportArgs.insert(exportArgs.end(), options.begin(), options.end());
    if (c.Named)
        exportArgs.insert(exportArgs.end(),
                          {"--named", "--dictionary", ToUtf8(folder / "names.nke")});
    const auto exported = RunCompanion(exportArgs);
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;

    const std::string extension = c.Named ? ".ntxt" : ".txt";
    // The import is given neither --named nor the dictionary, so a .ntxt file has to be enough for
    // it to find the entries.
    std::vector<std::string> importArgs{"import", ToUtf8(folder / "blank.gxt")};
    std::vector<std::string> expectedFiles;
    std::string expectedReport;
    for (const char* name : {"MAIN", "AUD", "ТЕКСТ"}) {
        importArgs.push_back(ToUtf8(folder / (std::string("тексты/") + name + extension)));
        expectedFiles.push_back(name + extension);
        expectedReport += std::string(name) + "\t" + std::to_string(kEntriesPerTable) + "\n";
    }
    // The folder listing is compared in sorted order, while the report follows the import
    // arguments: MAIN, AUD, ТЕКСТ.
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(FolderEntries(folder / "тексты"), expectedFiles);
    importArgs.insert(importArgs.end(), {"--out", ToUtf8(folder / "result.gxt")});
    importArgs.insert(importArgs.end(), options.begin(), options.end());
    const auto imported = RunCompanion(importArgs);
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    EXPECT_EQ(imported.Out, expectedReport);

    const std::string expected = ReadFile(folder / "expected.gxt");
    EXPECT_EQ(ReadFile(folder / "result.gxt"), expected);
    // If the blank file already equalled the resave, an import that did nothing would pass.
    EXPECT_NE(ReadFile(folder / "blank.gxt"), expected);
}

// The iv_on_8bit cases make the mode disagree with the file's width. Labels become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllModes, RoundTripTest,
    ::testing::Values(RoundTripCase{"sa_plain", false, std::nullopt, false, false},
                      RoundTripCase{"sa_decoding", false, "sa", true, false},
                      RoundTripCase{"sa_named", false, std::nullopt, false, true},
                      RoundTripCase{"sa_decoding_named", false, std::nullopt, true, true},
                      RoundTripCase{"iv_on_8bit_plain", false, "iv", false, false},
                      RoundTripCase{"iv_on_8bit_decoding", false, "iv", true, false},
                      RoundTripCase{"iv_on_8bit_decoding_named", false, "iv", true, true},
                      RoundTripCase{"iv_plain", true, std::nullopt, false, false},
                      RoundTripCase{"iv_decoding", true, "iv", true, false},
                      RoundTripCase{"iv_named", true, std::nullopt, false, true},
                      RoundTripCase{"iv_decoding_named", true, std::nullopt, true, true}),
    [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
}  // namespace korvat::testing
