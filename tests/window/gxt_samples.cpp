#include "gxt_samples.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace korvat::testing {

std::string GxtBytes(const std::vector<TableSpec>& tables, std::uint32_t version) {
    GxtDocument doc;
    doc.GxtVersion = version;
    for (const auto& sample : tables) {
        TTable table;
        std::copy_n(sample.Name.begin(), std::min<std::size_t>(sample.Name.size(), 8), table.Name);
        for (const auto& entry : sample.Entries) {
            TGxtKey key;
            key.Hash = entry.Hash;
            key.Name = HexKeyName(entry.Hash);
            key.Text = entry.Text;
            table.Order.push_back(static_cast<std::int32_t>(table.Keys.size()));
            table.Keys.push_back(key);
        }
        table.KeyCount = static_cast<std::int32_t>(table.Keys.size());
        doc.Tables.push_back(std::move(table));
    }
    doc.TableCount = static_cast<std::int32_t>(doc.Tables.size());
    return SerializeGxt(doc);
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string StoredText(const std::filesystem::path& gxt, int table, int key) {
    GxtDocument doc;
    const auto outcome = ReadGxt(doc, gxt);
    if (!outcome.Accepted || table >= static_cast<int>(doc.Tables.size()) ||
        key >= static_cast<int>(doc.Tables[table].Keys.size()))
        return "<missing>";
    return doc.Tables[table].Keys[key].Text;
}

}  // namespace korvat::testing
