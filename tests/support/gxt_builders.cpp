#include "gxt_builders.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvat::testing {

TTable MakeTable(const std::string& name, const std::vector<EntrySpec>& entries) {
    TTable table;
    std::memcpy(table.Name, name.data(), std::min<std::size_t>(name.size(), 8));
    for (const EntrySpec& wanted : entries) {
        TGxtKey key;
        key.Hash = wanted.Hash;
        key.Name = wanted.Name.empty() ? HexKeyName(wanted.Hash) : wanted.Name;
        key.Text = wanted.Text;
        table.Order.push_back(static_cast<std::int32_t>(table.Keys.size()));
        table.Keys.push_back(std::move(key));
    }
    table.KeyCount = static_cast<std::int32_t>(table.Keys.size());
    return table;
}

GxtDocument MakeDocument(std::vector<TTable> tables) {
    return MakeDocument(GxtDocument{}.GxtVersion, std::move(tables));
}

GxtDocument MakeDocument(std::uint32_t version, std::vector<TTable> tables) {
    GxtDocument doc;
    doc.GxtVersion = version;
    doc.Tables = std::move(tables);
    doc.TableCount = static_cast<std::int32_t>(doc.Tables.size());
    return doc;
}

std::vector<std::uint32_t> Hashes(const TTable& table) {
    std::vector<std::uint32_t> out;
    for (const TGxtKey& key : table.Keys) out.push_back(key.Hash);
    return out;
}

std::vector<std::string> Texts(const TTable& table) {
    std::vector<std::string> out;
    for (const TGxtKey& key : table.Keys) out.push_back(key.Text);
    return out;
}

std::vector<std::string> RowNames(const TTable& table) {
    std::vector<std::string> out;
    for (const std::int32_t row : table.Order) out.push_back(table.Keys[row].Name);
    return out;
}

}  // namespace korvat::testing
