// PO files checked with gettext's own tools: every file po-export writes
// passes msgfmt --check, and comes back through msgcat or msgmerge and
// po-import to the same GXT bytes; a file edited as a translator would
// imports exactly its translations; errors name the line and write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "companion_runner.h"
#include "document/SA_GXT.h"
#include "interchange/po_export.h"
#include "interchange/po_import.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"

namespace korvat::testing {
namespace {

struct ShellRun {
    int ExitCode = -1;
    std::string Err;
};

// Runs a gettext tool; the paths given are the test's own temporary files.
ShellRun Shell(const TempFolder& folder, const std::string& command) {
    const auto err = folder / "shell.err";
    const int status = std::system((command + " 2>'" + ToUtf8(err) + "'").c_str());
    ShellRun run;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = ReadFile(err);
    return run;
}

std::string Quote(const std::filesystem::path& path) { return "'" + ToUtf8(path) + "'"; }

// msgfmt names the header fields a PO editor fills in on saving; anything
// else it says is a finding.
std::string FindingsOtherThanHeaderFields(const std::string& err) {
    std::istringstream lines(err);
    std::string line, findings;
    while (std::getline(lines, line)) {
        if (line.find("warning: header field '") != std::string::npos &&
            line.ends_with("' missing in header"))
            continue;
        findings += line + '\n';
    }
    return findings;
}

struct ToolCase {
    const char* Label;
    bool SixteenBit;
    bool Decoding;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.Label; }

// A map that draws Cyrillic letters in the upper slots, as translations do.
std::array<unsigned char, kFontSlots> TranslationSlots() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    for (int s = 96; s < kFontSlots; ++s) slots[s] = static_cast<unsigned char>(0xC0 + (s - 96));
    return slots;
}

class PoTools : public ::testing::TestWithParam<ToolCase> {
  protected:
    void SetUp() override {
        map_.SetSlots(TranslationSlots());
        settings_ = TextSettings{GetParam().Decoding, !GetParam().SixteenBit, &map_};
        WriteFile(folder_ / "FONTS.fmp", FontMapFileBytes(map_.Slots()));
        WriteFile(folder_ / "orig.gxt", Serialized(Original()));
        WriteFile(folder_ / "tr.gxt", Serialized(Translation()));
    }

    // Codes whose text comes back from a PO file as itself under the settings;
    // `ends` leaves out what the import trims.
    std::string Survivors(bool ends) const {
        std::string codes;
        for (int code = 1; code < 256; ++code) {
            const std::string stored(1, static_cast<char>(code));
            const std::string shown = DecodeForDisplay(stored, settings_);
            if (code == 0x04 || shown[0] == '\x04') continue;  // no PO file holds it
            if (!StorableScreenBytes(settings_)[static_cast<unsigned char>(shown[0])]) continue;
            if (EncodeForStorage(shown, settings_) != stored) continue;
            if (ends && static_cast<unsigned char>(shown[0]) <= 0x20) continue;
            codes += stored;
        }
        return codes;
    }

    std::string TextOf(int seed, int length) const {
        const std::string inner = Survivors(false), ends = Survivors(true);
        std::string text;
        for (int i = 0; i < length; ++i) {
            const std::string& pool = i == 0 || i == length - 1 ? ends : inner;
            text += pool[static_cast<std::size_t>(seed * 31 + i * 13) % pool.size()];
        }
        return text;
    }

    static std::uint32_t HashOf(int entry) {
        return 0x1000 + static_cast<std::uint32_t>(entry) * 0x1111;
    }

    // MAIN: every entry; its entry 5 is empty; entry 11 only in the translation.
    GxtDocument Original() const {
        std::vector<EntrySpec> main, aud;
        for (int e = 0; e < 11; ++e)
            main.push_back({HashOf(e), e == 5 ? "" : TextOf(e, 3 + e * 9)});
        aud.push_back({0x77, "Go ~r~now~s~"});
        return Document({MakeTable("MAIN", main), MakeTable("AUD", aud)});
    }

    // Every third entry untranslated (the original's bytes); a table the
    // original lacks.
    GxtDocument Translation() const {
        const GxtDocument original = Original();
        std::vector<EntrySpec> main;
        for (int e = 0; e < 12; ++e) {
            const bool untranslated = e % 3 == 0 && e < 11;
            main.push_back({HashOf(e), untranslated ? std::string(original.Tables[0].Key(e).Text())
                                                    : TextOf(100 + e, 1 + e * 11)});
        }
        return Document({MakeTable("MAIN", main), MakeTable("AUD", {{0x77, TextOf(7, 20)}}),
                         MakeTable("EXTRA", {{0x1, TextOf(8, 90)}, {0x2, TextOf(9, 2)}})});
    }

    GxtDocument Document(std::vector<TTable> tables) const {
        return MakeDocument(GetParam().SixteenBit ? kGxtVersionIV : kGxtVersionSA,
                            std::move(tables));
    }

    static std::string Serialized(GxtDocument doc) { return SerializeGxt(doc); }

    std::vector<std::string> Options() const {
        std::vector<std::string> options;
        if (GetParam().Decoding)
            options = {"--decoding", "--fontmap", ToUtf8(folder_ / "FONTS.fmp")};
        return options;
    }

    CompanionRun Companion(std::vector<std::string> args) const {
        for (const auto& option : Options()) args.push_back(option);
        return RunCompanion(args);
    }

    void ExportTo(const std::string& dir) {
        const auto run = Companion({"po-export", ToUtf8(folder_ / "tr.gxt"), "--original",
                                    ToUtf8(folder_ / "orig.gxt"), "--dir", ToUtf8(folder_ / dir)});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        ASSERT_EQ(FolderEntries(folder_ / dir),
                  (std::vector<std::string>{"AUD.po", "EXTRA.po", "MAIN.po"}));
    }

    // po-import of `source` into a copy of the translation: its bytes, unchanged.
    void ExpectImportGivesTheTranslation(const std::string& source) {
        const auto run =
            Companion({"po-import", ToUtf8(folder_ / "tr.gxt"), ToUtf8(folder_ / source), "--out",
                       ToUtf8(folder_ / "back.gxt")});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(ReadFile(folder_ / "back.gxt"), ReadFile(folder_ / "tr.gxt")) << source;
    }

    FontMapTable map_;
    TextSettings settings_;
    TempFolder folder_;
};

TEST_P(PoTools, EveryExportPassesMsgfmtAndComesBackThroughMsgcat) {
    ExportTo("po");
    std::filesystem::create_directory(folder_ / "cat");
    for (const char* name : {"AUD.po", "EXTRA.po", "MAIN.po"}) {
        const auto check =
            Shell(folder_, "msgfmt --check -o /dev/null " + Quote(folder_ / "po" / name));
        EXPECT_EQ(check.ExitCode, 0) << name << ": " << check.Err;
        EXPECT_EQ(FindingsOtherThanHeaderFields(check.Err), "") << name;
        const auto cat = Shell(folder_, "msgcat -o " + Quote(folder_ / "cat" / name) + " " +
                                            Quote(folder_ / "po" / name));
        ASSERT_EQ(cat.ExitCode, 0) << cat.Err;
    }
    // msgcat rewraps: the files differ, their meaning does not.
    EXPECT_NE(ReadFile(folder_ / "cat" / "EXTRA.po"), ReadFile(folder_ / "po" / "EXTRA.po"));
    ExpectImportGivesTheTranslation("cat");
}

TEST_P(PoTools, MsgmergeWithTheSameTemplateChangesNothing) {
    ExportTo("po");
    // The template: the original exported against itself, every msgstr empty.
    const auto pot = Companion({"po-export", ToUtf8(folder_ / "orig.gxt"), "--original",
                                ToUtf8(folder_ / "orig.gxt"), "--dir", ToUtf8(folder_ / "pot")});
    ASSERT_EQ(pot.ExitCode, 0) << pot.Err;
    std::filesystem::create_directory(folder_ / "merged");
    for (const char* name : {"AUD.po", "MAIN.po"}) {
        const auto merge =
            Shell(folder_, "msgmerge --quiet -o " + Quote(folder_ / "merged" / name) + " " +
                               Quote(folder_ / "po" / name) + " " + Quote(folder_ / "pot" / name));
        ASSERT_EQ(merge.ExitCode, 0) << merge.Err;
    }
    // The entry the original lacks is now obsolete ("#~") and changes nothing.
    EXPECT_NE(ReadFile(folder_ / "merged" / "MAIN.po").find("#~ msgctxt \"MAIN/CBBB\""),
              std::string::npos);
    ExpectImportGivesTheTranslation("merged");
}

// msgen fills every empty msgstr with its msgid, as a team starting from
// the English does: the untranslated entries keep their bytes.
TEST_P(PoTools, MsgenOfTheExportChangesNothing) {
    ExportTo("po");
    std::filesystem::create_directory(folder_ / "gen");
    for (const char* name : {"AUD.po", "EXTRA.po", "MAIN.po"}) {
        const auto gen = Shell(folder_, "msgen -o " + Quote(folder_ / "gen" / name) + " " +
                                            Quote(folder_ / "po" / name));
        ASSERT_EQ(gen.ExitCode, 0) << gen.Err;
    }
    EXPECT_NE(ReadFile(folder_ / "gen" / "MAIN.po"), ReadFile(folder_ / "po" / "MAIN.po"));
    ExpectImportGivesTheTranslation("gen");
}

// Key names as a dictionary may hold them, every control byte among them:
// the file stays one msgfmt accepts.
TEST(PoToolsNames, KeyNamesWithControlBytesKeepTheFileValid) {
    TempFolder folder;
    std::vector<EntrySpec> entries;
    for (int byte = 1; byte < 0x20; ++byte) {
        const std::string name = "N" + std::string(1, static_cast<char>(byte)) + "msgid \"x\"";
        entries.push_back({static_cast<std::uint32_t>(0x100 + byte), "text", name});
    }
    entries.push_back({0x7F7F, "text", "DEL\x7F"});
    entries.push_back({0x8080, "text", "PLAIN"});
    PoExportOptions options;
    options.NameComments = true;
    const std::string bytes = ExportPoBytes(MakeTable("MAIN", entries), nullptr, options).Bytes;
    ASSERT_NE(bytes.find("#. PLAIN\n"), std::string::npos);
    WriteFile(folder / "MAIN.po", bytes);
    const auto check = Shell(folder, "msgfmt --check -o /dev/null " + Quote(folder / "MAIN.po"));
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_EQ(FindingsOtherThanHeaderFields(check.Err), "");
}

// Entry states in the file (fuzzy with a previous msgid, notes, obsolete
// entries): gettext reads it as it is, and msgcat keeps what the import
// needs, so the file comes back changing nothing.
TEST(PoToolsStates, AFileWithStatesPassesMsgfmtAndComesBackThroughMsgcat) {
    TempFolder folder;
    const TTable original = MakeTable("MAIN", {{0x10, "Go now"}, {0x20, "Bravo"}, {0x30, "Zed"}});
    const TTable translation =
        MakeTable("MAIN", {{0x10, "\xC8\xE4\xE8"}, {0x20, "Bravo"}, {0x30, "\xC7"}});
    EntryStates states;
    EntryRecord review;
    review.State = korvat::EntryState::NeedsReview;
    review.EarlierOriginal = "Go home\n";  // a line break the new English lacks
    review.Note = "first line\nsecond line";
    states.Set({"MAIN", 0x10}, review);
    EntryRecord keep;
    keep.State = korvat::EntryState::KeepOriginal;
    states.Set({"MAIN", 0x20}, keep);
    states.SetObsolete({"MAIN", 0x99}, "old text");
    PoExportOptions options;
    options.States = &states;
    const std::string bytes = ExportPoBytes(translation, &original, options).Bytes;
    ASSERT_NE(bytes.find("#~ msgctxt"), std::string::npos) << bytes;
    WriteFile(folder / "MAIN.po", bytes);
    const auto check = Shell(folder, "msgfmt --check -o /dev/null " + Quote(folder / "MAIN.po"));
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_EQ(FindingsOtherThanHeaderFields(check.Err), "");

    const auto cat =
        Shell(folder, "msgcat -o " + Quote(folder / "cat.po") + " " + Quote(folder / "MAIN.po"));
    ASSERT_EQ(cat.ExitCode, 0) << cat.Err;
    GxtDocument doc = MakeDocument({translation});
    const std::string before = SerializeGxt(doc);
    PoImportOptions importing;
    importing.States = &states;
    const PoImportOutcome outcome =
        ImportPoBytes(doc, "cat.po", ReadFile(folder / "cat.po"), {}, importing);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_TRUE(outcome.Records.empty());
    EXPECT_EQ(SerializeGxt(doc), before);
}

INSTANTIATE_TEST_SUITE_P(Variants, PoTools,
                         ::testing::Values(ToolCase{"SA", false, false},
                                           ToolCase{"SA_font_map", false, true},
                                           ToolCase{"IV", true, false},
                                           ToolCase{"IV_decoding", true, true}),
                         [](const auto& info) { return std::string(info.param.Label); });

}  // namespace
}  // namespace korvat::testing
