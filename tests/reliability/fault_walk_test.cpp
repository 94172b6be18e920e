// Every write the program makes, failed at each of its file operations in
// turn: the failure must be reported (GxtError or a false result, never
// success), and the user's folder must be exactly as it was before the write:
// the same files with the same bytes and permissions, no temporary file left.
//
// Each case is first run without a failure to count its operations N and to
// check what a complete write leaves; then, for n = 1..N, the folder is set up
// afresh and the n-th operation is made to fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "interchange/project_file.h"
#include "interchange/text_exchange.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"
#include "transcoding/font_map.h"
#include "workspace/earlier_versions.h"
#include "workspace/ini_file.h"

namespace korvat::reliability {
namespace {

namespace fs = std::filesystem;
namespace seam = files::testing;
using testing::DescribeDifference;
using testing::FolderSnapshot;
using testing::ReadFile;
using testing::TakeSnapshot;
using testing::TempFolder;
using testing::WriteFile;

struct WriteCase {
    std::string name;
    // Puts the user's files into the folder.
    std::function<void(const fs::path&)> arrange;
    // Runs the write; false when it reports a failure by its result.
    std::function<bool(const fs::path&)> act;
    // Checks what a complete write leaves in the folder.
    std::function<void(const fs::path&)> expectWritten;
    // For a write made of steps that each go to the file at once and stop at
    // the first failure: the folder after each completed step. Unset: only
    // the folder as it was before is acceptable after a failure.
    std::function<std::vector<FolderSnapshot>()> statesAfterEachStep;
};

void PrintTo(const WriteCase& write, std::ostream* out) { *out << write.name; }

// --- fixtures -------------------------------------------------------------

const std::string kOldGxt = "the previous version of the file";
const std::string kOldBak = "the backup of the version before";

GxtDocument TwoTables(std::uint32_t version) {
    GxtDocument doc;
    doc.GxtVersion = version;
    for (const char* name : {"MAIN", "SECOND"}) {
        TTable table;
        std::memcpy(table.Name, name, std::strlen(name));
        for (std::uint32_t k = 0; k < 3; ++k)
            table.AddKey(0x1000u * (k + 1) + static_cast<std::uint32_t>(doc.Tables.size()),
                         std::string("text ") + name + std::to_string(k));
        doc.Tables.push_back(table);
    }
    return doc;
}

std::string SerializedTwoTables(std::uint32_t version) {
    GxtDocument doc = TwoTables(version);
    return SerializeGxt(doc);
}

// A dictionary holding AB and CD (end offset 11), then the four zero bytes.
std::string Dictionary() {
    return std::string(
        "\x0B\x00\x00\x00"
        "AB\0\0CD\0"
        "\0\0\0\0",
        15);
}
std::string DictionaryWithXyz() {
    return std::string(
        "\x0F\x00\x00\x00"
        "AB\0\0CD\0"
        "XYZ\0"
        "\0\0\0\0",
        19);
}

std::array<unsigned char, kFontSlots> CyrillicSlots() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    for (int s = 33; s < 65; ++s) slots[s] = static_cast<unsigned char>(0xC0 + s - 33);
    return slots;
}

bool Succeeds(const std::function<void()>& write) {
    write();
    return true;
}

// --- the cases ------------------------------------------------------------

WriteCase SaveGxt(bool backup, bool oldBackupExists) {
    WriteCase c;
    c.name = std::string("SaveGxt") + (backup ? "WithBackup" : "WithoutBackup") +
             (oldBackupExists ? "OverAnOldBackup" : "");
    c.arrange = [=](const fs::path& dir) {
        WriteFile(dir / "main.gxt", kOldGxt);
#ifndef _WIN32  // Windows keeps only a read-only flag, not permission bits
        fs::permissions(dir / "main.gxt",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
        if (oldBackupExists) WriteFile(dir / "main.bak", kOldBak);
    };
    c.act = [=](const fs::path& dir) {
        GxtDocument doc = TwoTables(kGxtVersionSA);
        return Succeeds([&] { WriteGxt(doc, dir / "main.gxt", backup); });
    };
    c.expectWritten = [=](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "main.gxt"), SerializedTwoTables(kGxtVersionSA));
#ifndef _WIN32
        EXPECT_EQ(fs::status(dir / "main.gxt").permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
        if (backup) {
            EXPECT_EQ(ReadFile(dir / "main.bak"), kOldGxt);
        } else if (oldBackupExists) {
            EXPECT_EQ(ReadFile(dir / "main.bak"), kOldBak);
        }
    };
    return c;
}

WriteCase SaveAsNewFile() {
    WriteCase c;
    c.name = "SaveAsNewFile";
    c.arrange = [](const fs::path& dir) { WriteFile(dir / "main.gxt", kOldGxt); };
    c.act = [](const fs::path& dir) {
        GxtDocument doc = TwoTables(kGxtVersionIV);
        return Succeeds([&] { WriteGxt(doc, dir / "copy.gxt", false); });
    };
    c.expectWritten = [](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "copy.gxt"), SerializedTwoTables(kGxtVersionIV));
        EXPECT_EQ(ReadFile(dir / "main.gxt"), kOldGxt);
    };
    return c;
}

WriteCase SaveThroughSymbolicLink(bool backup) {
    WriteCase c;
    c.name = std::string("SaveThroughSymbolicLink") + (backup ? "WithBackup" : "");
    c.arrange = [](const fs::path& dir) {
        fs::create_directory(dir / "data");
        WriteFile(dir / "data" / "real.gxt", kOldGxt);
        fs::create_symlink(fs::path("data") / "real.gxt", dir / "main.gxt");
    };
    c.act = [=](const fs::path& dir) {
        GxtDocument doc = TwoTables(kGxtVersionSA);
        return Succeeds([&] { WriteGxt(doc, dir / "main.gxt", backup); });
    };
    c.expectWritten = [=](const fs::path& dir) {
        EXPECT_TRUE(fs::is_symlink(dir / "main.gxt"));
        EXPECT_EQ(ReadFile(dir / "data" / "real.gxt"), SerializedTwoTables(kGxtVersionSA));
        // The backup sits beside the file that was replaced.
        if (backup) {
            EXPECT_EQ(ReadFile(dir / "data" / "real.bak"), kOldGxt);
        }
    };
    return c;
}

WriteCase AppendToDictionary() {
    WriteCase c;
    c.name = "AppendKeyName";
    c.arrange = [](const fs::path& dir) { WriteFile(dir / "GTASA.nke", Dictionary()); };
    c.act = [](const fs::path& dir) {
        return Succeeds([&] { AppendKeyName(dir / "GTASA.nke", "XYZ"); });
    };
    c.expectWritten = [](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "GTASA.nke"), DictionaryWithXyz());
    };
    return c;
}

WriteCase RecordNameInDictionary() {
    WriteCase c;
    c.name = "RecordKeyName";
    c.arrange = [](const fs::path& dir) {
        fs::create_directory(dir / "program");
        fs::create_directory(dir / "work");
        WriteFile(dir / "program" / "GTASA.nke", Dictionary());
    };
    c.act = [](const fs::path& dir) {
        const RecordOutcome outcome = RecordKeyName("XYZ", true, dir / "program", dir / "work");
        return outcome.Appended;
    };
    c.expectWritten = [](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "program" / "GTASA.nke"), DictionaryWithXyz());
    };
    return c;
}

WriteCase SaveFontMap(bool replacing) {
    WriteCase c;
    c.name = replacing ? "SaveFontMapOverTheOldOne" : "SaveFontMapFirstTime";
    c.arrange = [=](const fs::path& dir) {
        if (replacing) WriteFile(dir / "FONTS.fmp", FontMapFileBytes(MapCodes));
    };
    c.act = [](const fs::path& dir) {
        return Succeeds(
            [&] { files::SafeWriteFile(dir / "FONTS.fmp", FontMapFileBytes(CyrillicSlots())); });
    };
    c.expectWritten = [](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "FONTS.fmp"), FontMapFileBytes(CyrillicSlots()));
    };
    return c;
}

WriteCase Export(ExchangeFormat format, bool replacing) {
    const std::string file = std::string("MAIN") + ExchangeExtension(format);
    WriteCase c;
    c.name = std::string("Export") + (format == ExchangeFormat::Txt ? "Txt" : "Ntxt") +
             (replacing ? "OverAnOldFile" : "");
    c.arrange = [=](const fs::path& dir) {
        if (replacing) WriteFile(dir / file, "an earlier export\r\n");
    };
    c.act = [=](const fs::path& dir) {
        const GxtDocument doc = TwoTables(kGxtVersionSA);
        return Succeeds([&] { ExportTable(doc.Tables[0], format, TextSettings{}, dir / file); });
    };
    c.expectWritten = [=](const fs::path& dir) {
        const GxtDocument doc = TwoTables(kGxtVersionSA);
        EXPECT_EQ(ReadFile(dir / file), ExportTableBytes(doc.Tables[0], format, TextSettings{}));
    };
    return c;
}

// The settings as the editor stores them when it ends: the three flags, then
// the recent list anew, saved in one step. One recent path holds a line break: the settings file
// cannot hold it, so it is left out and the rest is written.
const std::string kOldIni =
    "[CONFIG]\r\nUsedecoding=0\r\nCreateBak=1\r\nGTASA=1\r\n"
    "[OTHER]\r\nkeep=this line\r\n"
    "[FILES]\r\n0=C:\\old\\one.gxt\r\n1=C:\\old\\two.gxt\r\n";
const std::vector<std::string> kRecent = {"C:\\games\\main.gxt", "C:\\bad\r\n[CONFIG]\r\nGTASA=0",
                                          "D:\\t\\american.gxt"};

using IniStep = std::function<void(IniFile&)>;

std::vector<IniStep> SettingsSteps() {
    std::vector<IniStep> steps = {
        [](IniFile& ini) { ini.WriteString("CONFIG", "Usedecoding", "1"); },
        [](IniFile& ini) { ini.WriteString("CONFIG", "CreateBak", "0"); },
        [](IniFile& ini) { ini.WriteString("CONFIG", "GTASA", "0"); },
        [](IniFile& ini) { ini.EraseSection("FILES"); },
    };
    for (std::size_t i = 0; i < kRecent.size(); ++i) {
        steps.push_back([i](IniFile& ini) {
            const bool written = ini.WriteString("FILES", std::to_string(i), kRecent[i]);
            EXPECT_EQ(written, kRecent[i].find('\n') == std::string::npos) << "recent entry " << i;
        });
    }
    return steps;
}

WriteCase SaveSettings() {
    WriteCase c;
    c.name = "SaveSettings";
    c.arrange = [](const fs::path& dir) { WriteFile(dir / "Korvat_Editor.ini", kOldIni); };
    c.act = [](const fs::path& dir) {
        IniFile ini(dir / "Korvat_Editor.ini");
        for (const IniStep& step : SettingsSteps()) step(ini);
        ini.Save();
        return true;
    };
    c.expectWritten = [](const fs::path& dir) {
        const IniFile ini(dir / "Korvat_Editor.ini");
        EXPECT_EQ(ini.ReadString("CONFIG", "Usedecoding", ""), "1");
        EXPECT_EQ(ini.ReadString("CONFIG", "GTASA", ""), "0");
        EXPECT_EQ(ini.ReadString("OTHER", "keep", ""), "this line");
        EXPECT_EQ(ini.ReadSectionKeys("FILES"), (std::vector<std::string>{"0", "2"}));
        EXPECT_EQ(ini.ReadString("FILES", "0", ""), kRecent[0]);
        EXPECT_EQ(ini.ReadString("FILES", "2", ""), kRecent[2]);
        EXPECT_EQ(ReadFile(dir / "Korvat_Editor.ini").find("bad"), std::string::npos);
    };
    // The changes are written in one step: the old file or the new one.
    c.statesAfterEachStep = [c] {
        TempFolder dir;
        c.arrange(dir.Path());
        std::vector<FolderSnapshot> states{TakeSnapshot(dir.Path())};
        c.act(dir.Path());
        states.push_back(TakeSnapshot(dir.Path()));
        return states;
    };
    return c;
}

EntryStates SomeStates() {
    EntryStates states;
    EntryRecord record;
    record.State = EntryState::NeedsReview;
    record.EarlierOriginal = "earlier";
    states.Set({"MAIN", 0x1000}, record);
    states.SetObsolete({"GONE", 0x1}, "dropped");
    return states;
}

// The GXT file and then its project file, as Save and the companion's
// update write them: after a failure of the second write the first stands.
WriteCase SaveGxtWithProjectFile() {
    WriteCase c;
    c.name = "SaveGxtWithProjectFile";
    c.arrange = [](const fs::path& dir) {
        WriteFile(dir / "main.gxt", kOldGxt);
        WriteFile(dir / "main.gxt.korvat", "korvat-project 1\n");
    };
    c.act = [](const fs::path& dir) {
        GxtDocument doc = TwoTables(kGxtVersionSA);
        return Succeeds([&] {
            WriteGxt(doc, dir / "main.gxt", false);
            WriteProjectFile(dir / "main.gxt", SomeStates());
        });
    };
    c.expectWritten = [](const fs::path& dir) {
        EXPECT_EQ(ReadFile(dir / "main.gxt"), SerializedTwoTables(kGxtVersionSA));
        EXPECT_EQ(ReadProjectFile(dir / "main.gxt"), SomeStates());
    };
    c.statesAfterEachStep = [c] {
        TempFolder dir;
        c.arrange(dir.Path());
        std::vector<FolderSnapshot> states{TakeSnapshot(dir.Path())};
        GxtDocument doc = TwoTables(kGxtVersionSA);
        WriteGxt(doc, dir.Path() / "main.gxt", false);
        states.push_back(TakeSnapshot(dir.Path()));
        return states;
    };
    return c;
}

// The first save of a session keeps the file as it stood in the data folder,
// where the file has versions already (its folder and path.txt are there);
// once kept, the oldest beyond the twenty kept is removed.
// Versions are kept by the file's full path, which a fixed one keeps the
// same in every folder of the walk (only its name is read).
EarlierVersions VersionsIn(const fs::path& dir) { return EarlierVersions(dir / "data"); }
const auto kFirstVersionTime = std::chrono::system_clock::from_time_t(1'800'000'000);
const fs::path kVersionedFile = fs::path("/translations") / "main.gxt";

void KeepVersions(const fs::path& dir, int count) {
    for (int i = 0; i < count; ++i)
        VersionsIn(dir).Keep(kVersionedFile, "kept " + std::to_string(i),
                             kFirstVersionTime + std::chrono::seconds(i));
}

WriteCase KeepEarlierVersion() {
    WriteCase c;
    c.name = "KeepEarlierVersion";
    c.arrange = [](const fs::path& dir) { KeepVersions(dir, 1); };
    c.act = [](const fs::path& dir) {
        return Succeeds([&] {
            VersionsIn(dir).Keep(kVersionedFile, kOldGxt,
                                 kFirstVersionTime + std::chrono::hours(1));
        });
    };
    c.expectWritten = [](const fs::path& dir) {
        const auto kept = VersionsIn(dir).Of(kVersionedFile);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(ReadFile(kept.front().File), kOldGxt);
    };
    return c;
}

WriteCase PruneEarlierVersions() {
    WriteCase c;
    c.name = "PruneEarlierVersions";
    c.arrange = [](const fs::path& dir) {
        KeepVersions(dir, static_cast<int>(EarlierVersions::kKept) + 1);
    };
    c.act = [](const fs::path& dir) {
        return Succeeds([&] { VersionsIn(dir).Prune(kVersionedFile); });
    };
    c.expectWritten = [](const fs::path& dir) {
        const auto kept = VersionsIn(dir).Of(kVersionedFile);
        ASSERT_EQ(kept.size(), EarlierVersions::kKept);
        EXPECT_EQ(ReadFile(kept.back().File), "kept 1");
    };
    return c;
}

std::vector<WriteCase> AllWrites() {
    return {SaveGxt(false, false),
            SaveGxt(false, true),
            SaveGxt(true, false),
            SaveGxt(true, true),
            SaveAsNewFile(),
            SaveGxtWithProjectFile(),
#ifndef _WIN32  // creating symbolic links needs rights a Windows user seldom has
            SaveThroughSymbolicLink(false),
            SaveThroughSymbolicLink(true),
#endif
            AppendToDictionary(),
            RecordNameInDictionary(),
            SaveFontMap(false),
            SaveFontMap(true),
            Export(ExchangeFormat::Txt, false),
            Export(ExchangeFormat::Txt, true),
            Export(ExchangeFormat::Ntxt, true),
            SaveSettings(),
            KeepEarlierVersion(),
            PruneEarlierVersions()};
}

// --- the walk -------------------------------------------------------------

// Runs the write with the n-th operation failing; true when it reported
// success.
bool RunFailingAt(const WriteCase& write, const fs::path& dir, int n, std::string& injected) {
    seam::Reset();
    seam::FailNthOperation(n);
    bool succeeded = false;
    try {
        succeeded = write.act(dir);
    } catch (const GxtError&) {
        succeeded = false;
    }
    injected = seam::LastInjectedFailure();
    seam::Reset();
    return succeeded;
}

class FaultWalk : public ::testing::TestWithParam<WriteCase> {
  protected:
    void TearDown() override { seam::Reset(); }
};

TEST_P(FaultWalk, EveryFailingStepIsReportedAndLeavesTheFolderAsItWas) {
    const WriteCase& write = GetParam();
    int operations = 0;
    FolderSnapshot written;
    {
        TempFolder dir;
        write.arrange(dir.Path());
        seam::Reset();
        ASSERT_TRUE(write.act(dir.Path())) << "the write fails without an injected failure";
        operations = seam::OperationCount();
        write.expectWritten(dir.Path());
        written = TakeSnapshot(dir.Path());
    }
    ASSERT_GT(operations, 0) << "the write went round the file layer";

    const std::vector<FolderSnapshot> partialStates =
        write.statesAfterEachStep ? write.statesAfterEachStep() : std::vector<FolderSnapshot>{};
    for (int n = 1; n <= operations; ++n) {
        TempFolder dir;
        write.arrange(dir.Path());
        const FolderSnapshot before = TakeSnapshot(dir.Path());
        std::vector<FolderSnapshot> acceptable =
            partialStates.empty() ? std::vector{before} : partialStates;
        std::string injected;
        const bool succeeded = RunFailingAt(write, dir.Path(), n, injected);
        // The last step makes the final rename durable; it cannot be undone,
        // and its failure is reported with the new file in place.
        if (n == operations && injected == "sync folder") acceptable.push_back(written);
        const std::string step = "operation " + std::to_string(n) + " of " +
                                 std::to_string(operations) + " (" + injected + ")";
        EXPECT_FALSE(injected.empty()) << step << " was never reached";
        EXPECT_FALSE(succeeded) << step << " failed, yet the write reported success";
        const FolderSnapshot after = TakeSnapshot(dir.Path());
        EXPECT_TRUE(std::find(acceptable.begin(), acceptable.end(), after) != acceptable.end())
            << step << " failed and left:" << DescribeDifference(before, after);
    }
}

INSTANTIATE_TEST_SUITE_P(AllWrites, FaultWalk, ::testing::ValuesIn(AllWrites()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvat::reliability
