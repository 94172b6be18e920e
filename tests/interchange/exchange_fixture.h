/*
 * Builds tables and whole documents in memory from short literal lists and reads the texts back
 * for comparison, with the counts and the display order kept in step with the keys.
 */
#pragma once
// Small documents built in code for the exchange tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat::test {

struct EntrySpec {
    std::uint32_t hash;
    std::string text;
    std::string name = {};  // empty: HexKeyName of the hash
};

inline TTable MakeTable(const std::string& name, const std::vector<EntrySpec>& entries) {
    TTable table;
    // Copies at most 8 bytes by length, not up to a zero, so a name may fill the field or hold
    // zero bytes.
    std::memcpy(table.Name, name.data(), name.size() < 8 ? name.size() : 8);
    for (const EntrySpec& spec : entries) {
        TGxtKey key;
        key.Hash = spec.hash;
        key.Name = spec.name.empty() ? HexKeyName(spec.hash) : spec.name;
        key.Text = spec.text;
        // The index is taken before the push, so the display order starts out equal to the key
        // order.
        table.Order.push_back(static_cast<std::int32_t>(table.Keys.size()));
        table.Keys.push_back(key);
    }
    table.KeyCount = static_cast<std::int32_t>(table.Keys.size());
    return table;
}

inline GxtDocument MakeDocument(std::vector<TTable> tables) {
    GxtDocument doc;
    doc.Tables = std::move(tables);
    doc.TableCount = static_cast<std::int32_t>(doc.Tables.size());
    return doc;
}

inline std::vector<std::string> Texts(const TTable& table) {
    std::vector<std::string> texts;
    for (const TGxtKey& key : table.Keys) texts.push_back(key.Text);
    return texts;
}

}  // namespace korvat::test
