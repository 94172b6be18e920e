#pragma once
// Small GXT files built in code, and plain file access for checking them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat::testing {

struct EntrySpec {
    std::uint32_t Hash;
    std::string Text;  // file codes
};

struct TableSpec {
    std::string Name;
    std::vector<EntrySpec> Entries;
};

// The bytes of a GXT file holding the tables.
std::string GxtBytes(const std::vector<TableSpec>& tables, std::uint32_t version = kGxtVersionSA);

// False when the file could not be written whole.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFileBytes(const std::filesystem::path& path);

// The text of one entry of a GXT file on disk, read back by the core.
std::string StoredText(const std::filesystem::path& gxt, int table, int key);

}  // namespace korvat::testing
