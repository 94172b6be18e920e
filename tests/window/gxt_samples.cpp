/*
 * Builds sample files with the program's own document types and serializer and reads entries back
 * with its reader, so tests need no stored samples.
 */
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
        // A name longer than 8 characters is cut to fit the table's name field.
        std::copy_n(sample.Name.begin(), std::min<std::size_t>(sample.Name.size(), 8), table.Name);
        for (const auto& entry : sample.Entries) table.AddKey(entry.Hash, entry.Text);
        doc.Tables.push_back(std::move(table));
    }
    return SerializeGxt(doc);
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string StoredText(const std::filesystem::path& gxt, int table, int key) {
    GxtDocument doc;
    const auto outcome = ReadGxt(doc, gxt);
    // The marker covers a refused file as well as an index past the end; table and key must not be
    // negative.
    if (!outcome.Accepted || table >= static_cast<int>(doc.Tables.size()) ||
        key >= static_cast<int>(doc.Tables[table].Keys().size()))
        return "<missing>";
    return std::string(doc.Tables[table].Key(key).Text());
}

}  // namespace korvat::testing
