/*
 * Builds small tables and documents in memory for tests, and flattens tables and key-name
 * dictionaries into plain vectors that a test can compare in one expectation.
 */
#include "gxt_builders.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvat::testing {

TTable MakeTable(const std::string& name, const std::vector<EntrySpec>& entries) {
    TTable table;
    // Copies at most 8 bytes and no terminator: "MAIN" fills four and leaves the rest as the new
    // table had them, while a ninth character would be dropped.
    std::memcpy(table.Name, name.data(), std::min<std::size_t>(name.size(), 8));
    for (const EntrySpec& wanted : entries) table.AddKey(wanted.Hash, wanted.Text, wanted.Name);
    return table;
}

GxtDocument MakeDocument(std::vector<TTable> tables) {
    // The version comes from a default-constructed document, so tests follow that default if it
    // changes.
    return MakeDocument(GxtDocument{}.GxtVersion, std::move(tables));
}

GxtDocument MakeDocument(std::uint32_t version, std::vector<TTable> tables) {
    GxtDocument doc;
    doc.GxtVersion = version;
    doc.Tables = std::move(tables);
    CompactStores(doc);  // one store, as a document read from a file has
    return doc;
}

std::vector<std::uint32_t> Hashes(const TTable& table) {
    std::vector<std::uint32_t> out;
    for (const TGxtKey& key : table.Keys()) out.push_back(key.Hash);
    return out;
}

std::vector<std::string> Texts(const TTable& table) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < table.Keys().size(); ++k)
        out.push_back(std::string(table.Key(k).Text()));
    return out;
}

std::vector<std::string> DictionaryNames(const KeyNameDictionary& dictionary) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < dictionary.Size(); ++i) names.emplace_back(dictionary.Name(i));
    return names;
}

std::vector<std::string> RowNames(const TTable& table) {
    std::vector<std::string> out;
    // Follows the table's Order(), whose values index its keys, so names can come out in a
    // different sequence from Hashes and Texts, which walk the keys directly.
    for (const std::int32_t row : table.Order()) out.push_back(table.Key(row).Name());
    return out;
}

}  // namespace korvat::testing
