#pragma once
// Small documents built in code, and the views of a table tests compare.

#include <cstdint>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/key_names.h"

namespace korvat::testing {

struct EntrySpec {
    std::uint32_t Hash;
    std::string Text;
    std::string Name = {};  // empty: HexKeyName of the hash
};

// Entries in the given order, shown in that order.
TTable MakeTable(const std::string& name, const std::vector<EntrySpec>& entries);
GxtDocument MakeDocument(std::vector<TTable> tables);
GxtDocument MakeDocument(std::uint32_t version, std::vector<TTable> tables);

std::vector<std::uint32_t> Hashes(const TTable& table);
std::vector<std::string> Texts(const TTable& table);
// The names shown row by row.
std::vector<std::string> RowNames(const TTable& table);

// The names a dictionary holds, in order.
std::vector<std::string> DictionaryNames(const KeyNameDictionary& dictionary);

}  // namespace korvat::testing
