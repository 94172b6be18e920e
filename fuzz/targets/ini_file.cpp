// Korvat_Editor.ini as found on disk: any bytes. Reading never fails; a write
// that keeps the file's structure is read back as written and leaves every
// other section as it was; a value holding a line break is refused and
// changes nothing.

#include "workspace/ini_file.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_folder.h"

namespace korvat::fuzz {

namespace {

std::filesystem::path IniPath() { return ScratchFolder() / "Korvat_Editor.ini"; }

void PutFile(std::string_view bytes) {
    std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch INI file could not be written");
}

// Every key of the section with its value, in file order.
using SectionView = std::vector<std::pair<std::string, std::string>>;

SectionView ReadSection(const IniFile& ini, const std::string& section) {
    SectionView view;
    for (const std::string& key : ini.ReadSectionKeys(section)) {
        view.emplace_back(key, ini.ReadString(section, key, "<missing>"));
    }
    return view;
}

}  // namespace

void IniFileTarget(std::string_view data) {
    PutFile(data);
    IniFile ini(IniPath());
    const SectionView files = ReadSection(ini, "FILES");
    int ignored = 0;
    ini.ReadInteger("CONFIG", "GTASA", 1);
    ParseIniInteger(data.substr(0, 16), ignored);

    Require(!ini.WriteString("FILES", "0", "C:\\games\\main.gxt\r\nGTASA=0"),
            "a value with a line break was written");
    Require(!ini.WriteString("FILES", "0\n[CONFIG]", "x"), "a key with a line break was written");
    Require(ReadSection(ini, "FILES") == files, "a refused write changed the section");

    Require(ini.WriteString("CONFIG", "GTASA", "0"), "a plain write was refused");
    try {
        ini.Save();
    } catch (const GxtError&) {
        return;  // the scratch folder could not take the file: nothing to check
    }
    const IniFile saved(IniPath());
    Require(saved.ReadString("CONFIG", "GTASA", "<missing>") == "0",
            "the written value reads back otherwise");
    Require(saved.ReadInteger("CONFIG", "GTASA", 1) == 0, "the written flag reads back otherwise");
    Require(ReadSection(saved, "FILES") == files, "writing CONFIG changed the FILES section");
    Require(saved.ReadSection("FILES") == files, "the section read in one pass differs");
}

}  // namespace korvat::fuzz
