// A PO export imported back without edits, or after msgen, leaves the GXT
// file byte for byte as it was, and the entries' states as they were, under
// every setting: whatever trimming or
// storing would make of a text, an entry whose msgstr is what it shows (or
// the msgid it still holds) is left alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "interchange/po_export.h"
#include "interchange/po_import.h"
#include "tests/support/gxt_builders.h"
#include "tools/sample_gxt.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

using testing::EntrySpec;
using testing::MakeDocument;
using testing::MakeTable;

enum class MapKind { Default, Sample, NoLatin };

struct Setting {
    const char* Label;
    bool SixteenBit;
    bool Decoding;
    MapKind Map;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.Label; }

// A map whose Latin letter slots draw Cyrillic letters: Latin letters shown
// elsewhere have no slot to be stored in.
std::array<unsigned char, kFontSlots> NoLatinSlots() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    for (int s = 0; s < kFontSlots; ++s) {
        const unsigned char code = MapCodes[static_cast<std::size_t>(s)];
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))
            slots[static_cast<std::size_t>(s)] = static_cast<unsigned char>(0xC0 + s % 64);
    }
    return slots;
}

// Texts that a careless import would change: blanks at the ends, a line
// break, every byte but zero and 0x04 (which no PO file can hold), alone
// and between letters.
std::vector<std::string> AwkwardTexts() {
    std::vector<std::string> texts = {"  leading",  "trailing  ", "   ",   "\t~r~tab\t",
                                      "two\nlines", "cr\r\nlf",   "abrcd", "~1~ ~s~"};
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x04) continue;
        const std::string c(1, static_cast<char>(byte));
        texts.push_back(c);
        texts.push_back("a" + c + "Z" + c);
    }
    return texts;
}

class PoRoundTrip : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        if (GetParam().Map == MapKind::Sample) map_.SetSlots(sample::SampleFontSlots());
        if (GetParam().Map == MapKind::NoLatin) map_.SetSlots(NoLatinSlots());
        settings_ = TextSettings{GetParam().Decoding, !GetParam().SixteenBit, &map_};
    }

    // The original holds each awkward text; the translation holds it too
    // (untranslated) in even entries and another awkward text in odd ones,
    // twice for some hashes, and a table of its own.
    void Build() {
        const std::vector<std::string> texts = AwkwardTexts();
        std::vector<EntrySpec> original, translation;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto hash = static_cast<std::uint32_t>(0x100 + i);
            original.push_back({hash, texts[i]});
            translation.push_back({hash, i % 2 == 0 ? texts[i] : texts[(i * 7) % texts.size()]});
            if (i % 17 == 0) translation.push_back({hash, texts[(i + 3) % texts.size()]});
        }
        translation.push_back({0x7FFF, "not in the original "});
        const std::uint32_t version = GetParam().SixteenBit ? kGxtVersionIV : kGxtVersionSA;
        original_ = MakeDocument(version, {MakeTable("MAIN", original)});
        translation_ = MakeDocument(version, {MakeTable("MAIN", translation),
                                              MakeTable("OWN", {{0x1, " own "}, {0x2, "x\ny"}})});
        // Every state on a few entries, and an entry an update dropped.
        for (std::uint32_t i = 0; i < texts.size(); i += 5) {
            EntryRecord record;
            record.State = static_cast<EntryState>(i / 5 % 4);
            record.Note = i % 3 == 0 ? "a note\nof two lines" : "";
            if (record.State == EntryState::NeedsReview) record.EarlierOriginal = texts[i / 2];
            states_.Set({"MAIN", 0x100 + i}, record);
        }
        states_.SetObsolete({"MAIN", 0x9999}, "dropped");
    }

    std::vector<std::string> Exports() const {
        std::vector<std::string> files;
        for (const TTable& table : translation_.Tables) {
            const TTable* original = TableName(table) == "MAIN" ? &original_.Tables[0] : nullptr;
            PoExportOptions options;
            options.Settings = settings_;
            options.States = &states_;
            const PoExport exported = ExportPoBytes(table, original, options);
            EXPECT_TRUE(exported.LeftOut.empty());
            files.push_back(exported.Bytes);
        }
        return files;
    }

    // Imports `files` into a copy of the translation; its bytes.
    std::string Imported(const std::vector<std::string>& files) {
        GxtDocument doc = translation_;
        for (const std::string& file : files) {
            PoImportOptions options;
            options.States = &states_;
            const PoImportOutcome outcome = ImportPoBytes(doc, "t.po", file, settings_, options);
            EXPECT_TRUE(outcome.Applied) << outcome.Message;
            EXPECT_EQ(outcome.Records.size(), 0u);  // no state changes either
            for (const PoTableCount& count : outcome.Files.at(0).Tables)
                EXPECT_EQ(count.Replaced, 0) << TableName(doc.Tables[count.TableIndex]);
        }
        return SerializeGxt(doc);
    }

    FontMapTable map_;
    TextSettings settings_;
    GxtDocument original_, translation_;
    EntryStates states_;
};

// msgen: every empty msgstr becomes its msgid. The export writes each on one
// line, the msgid's line just before.
std::string Msgen(const std::string& po) {
    std::istringstream lines(po);
    std::string line, previous, out;
    while (std::getline(lines, line)) {
        if (line == "msgstr \"\"" && previous.starts_with("msgid \"") && previous != "msgid \"\"")
            line = "msgstr " + previous.substr(6);
        out += line + '\n';
        previous = line;
    }
    return out;
}

TEST_P(PoRoundTrip, AnExportImportedWithoutEditsChangesNoByte) {
    Build();
    const std::string before = SerializeGxt(translation_);
    const std::vector<std::string> files = Exports();
    EXPECT_EQ(Exports(), files);  // exporting twice gives the same bytes
    EXPECT_EQ(Imported(files), before);
}

TEST_P(PoRoundTrip, MsgenImportedChangesNoByte) {
    Build();
    const std::string before = SerializeGxt(translation_);
    std::vector<std::string> files = Exports();
    const std::string main = files[0];
    for (std::string& file : files) file = Msgen(file);
    ASSERT_NE(files[0], main);  // the untranslated entries of MAIN
    EXPECT_EQ(Imported(files), before);
}

INSTANTIATE_TEST_SUITE_P(Settings, PoRoundTrip,
                         ::testing::Values(Setting{"SA", false, false, MapKind::Default},
                                           Setting{"SA_default_map", false, true, MapKind::Default},
                                           Setting{"SA_sample_map", false, true, MapKind::Sample},
                                           Setting{"SA_map_without_Latin", false, true,
                                                   MapKind::NoLatin},
                                           Setting{"IV", true, false, MapKind::Default},
                                           Setting{"IV_decoding", true, true, MapKind::Default}),
                         [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
}  // namespace korvat
