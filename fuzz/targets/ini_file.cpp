// Korvat_Editor.ini as found on disk: any bytes. Reading never fails; a write
// that keeps the file's structure is read back as written and leaves every
// other section as it was; a value holding a line break is refused and the
// file is left byte for byte as it was.

#include "workspace/ini_file.h"

#include <fstream>
#include <iterator>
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

std::string FileBytes() {
    std::ifstream in(IniPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

    const std::string before = FileBytes();
    Require(!ini.WriteString("FILES", "0", "C:\\games\\main.gxt\r\nGTASA=0"),
            "a value with a line break was written");
    Require(!ini.WriteString("FILES", "0\n[CONFIG]", "x"), "a key with a line break was written");
    Require(FileBytes() == before, "a refused write changed the file");

    try {
        Require(ini.WriteString("CONFIG", "GTASA", "0"), "a plain write was refused");
    } catch (const GxtError&) {
        return;  // the scratch folder could not take the file: nothing to check
    }
    Require(ini.ReadString("CONFIG", "GTASA", "<missing>") == "0",
            "the written value reads back otherwise");
    Require(ini.ReadInteger("CONFIG", "GTASA", 1) == 0, "the written flag reads back otherwise");
    Require(ReadSection(ini, "FILES") == files, "writing CONFIG changed the FILES section");
}

}  // namespace korvat::fuzz
