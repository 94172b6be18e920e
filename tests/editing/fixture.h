/*
 * Builds tables and documents in memory from short lists of hashes and texts, and reads a table's
 * hashes or shown names back as plain vectors to compare. The counts are taken from the vectors'
 * sizes at the moment of building, so a key or table added afterwards leaves them behind.
 */
#pragma once
// Small documents built in code for the editing tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat::testing {

struct KeySpec {
    std::uint32_t Hash;
    std::string Text;
};

inline TTable MakeTable(const std::string& name, const std::vector<KeySpec>& keys) {
    TTable table;
    // At most eight characters are taken, so "ABCDEFGHIJ" becomes "ABCDEFGH".
    for (std::size_t i = 0; i < name.size() && i < 8; ++i) table.Name[i] = name[i];
    for (const auto& spec : keys) {
        TGxtKey key;
        key.Hash = spec.Hash;
        key.Name = HexKeyName(spec.Hash);
        key.Text = spec.Text;
        table.Keys.push_back(std::move(key));
    }
    table.KeyCount = static_cast<std::int32_t>(table.Keys.size());
    // Rows start out in stored order: three keys give 0, 1, 2.
    for (std::int32_t i = 0; i < table.KeyCount; ++i) table.Order.push_back(i);
    return table;
}

inline GxtDocument MakeDocument(std::vector<TTable> tables) {
    GxtDocument doc;
    doc.Tables = std::move(tables);
    doc.TableCount = static_cast<std::int32_t>(doc.Tables.size());
    return doc;
}

// Follows the stored order of the keys, whatever Order holds, while RowNames goes through Order.
inline std::vector<std::uint32_t> Hashes(const TTable& table) {
    std::vector<std::uint32_t> out;
    for (const auto& key : table.Keys) out.push_back(key.Hash);
    return out;
}

// The names shown row by row.
inline std::vector<std::string> RowNames(const TTable& table) {
    std::vector<std::string> out;
    for (auto k : table.Order) out.push_back(table.Keys[k].Name);
    return out;
}

}  // namespace korvat::testing
