// GXT writer: recomputes the layout, assembles the whole file in memory and
// hands it to the file layer's safe save.

#include <cstring>

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr std::uint32_t kDirectoryStart = 12;
constexpr std::uint32_t kRecordSize = 12;

std::uint32_t OutputLength(const TGxtKey& key, bool wide) {
    return wide ? 2 * key.TextLength + 2 : key.TextLength + 1;
}

TableLayout LayOut(const TTable& table, bool wide, bool isLast, bool withOffsets) {
    TableLayout layout;
    layout.KeySize = static_cast<std::uint32_t>(8 * table.Keys.size());
    if (withOffsets) layout.Offsets.reserve(table.Keys.size());
    std::uint32_t sum = 0;
    for (const TGxtKey& key : table.Keys) {
        if (withOffsets) layout.Offsets.push_back(sum);
        sum += OutputLength(key, wide);
    }
    const std::uint32_t padded = (wide && isLast) ? sum : (sum + 3) / 4 * 4;
    layout.PadCount = padded - sum;
    layout.DataSize = padded;
    return layout;
}

class Output {
public:
    explicit Output(std::size_t size) : bytes_(files::ZeroedFileBuffer(size)), at_(bytes_.data()) {}
    void Word(std::uint32_t value) {
        at_[0] = static_cast<char>(value);
        at_[1] = static_cast<char>(value >> 8);
        at_[2] = static_cast<char>(value >> 16);
        at_[3] = static_cast<char>(value >> 24);
        at_ += 4;
    }
    void Bytes(std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    // The buffer starts zeroed: terminators, padding and high bytes are there.
    void Zeros(std::size_t count) { at_ += count; }
    void Wide(std::string_view text) {
        for (const char c : text) {
            *at_ = c;
            at_ += 2;
        }
        at_ += 2;
    }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
    char* at_;
};

void WriteTable(Output& out, const TTable& table, const TableLayout& layout, bool first,
                bool wide) {
    if (!first) out.Bytes(std::string_view(table.Name, sizeof table.Name));
    out.Bytes("TKEY");
    out.Word(layout.KeySize);
    std::uint32_t offset = 0;
    for (const TGxtKey& key : table.Keys) {
        out.Word(offset);
        out.Word(key.Hash);
        offset += OutputLength(key, wide);
    }
    out.Bytes("TDAT");
    out.Word(layout.DataSize);
    for (std::size_t k = 0; k < table.Keys.size(); ++k) {
        if (wide) {
            out.Wide(table.Key(k).Text());
        } else {
            out.Bytes(table.Key(k).Text());
            out.Zeros(1);
        }
    }
    out.Zeros(layout.PadCount);
}

}  // namespace

TableLayout LayOutTable(const GxtDocument& doc, std::size_t table) {
    return LayOut(doc.Tables.at(table), IsSixteenBit(doc), table + 1 == doc.Tables.size(), true);
}

std::string WideText(std::string_view text) {
    std::string wide(2 * text.size() + 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) wide[2 * i] = text[i];
    return wide;
}

std::string SerializeGxt(GxtDocument& doc) {
    const bool wide = IsSixteenBit(doc);
    const std::size_t count = doc.Tables.size();
    std::vector<TableLayout> layouts(count);
    std::size_t size = kDirectoryStart + kRecordSize * count;
    for (std::size_t i = 0; i < count; ++i) {
        TTable& table = doc.Tables[i];
        layouts[i] = LayOut(table, wide, i + 1 == count, false);
        if (i == 0) {
            table.Offset = static_cast<std::int32_t>(kDirectoryStart + kRecordSize * count);
        } else {
            const std::uint32_t blockStart = i == 1 ? 16 : 24;
            table.Offset = static_cast<std::int32_t>(
                static_cast<std::uint32_t>(doc.Tables[i - 1].Offset) + blockStart +
                layouts[i - 1].KeySize + layouts[i - 1].DataSize);
        }
        size += (i > 0 ? 24 : 16) + std::size_t{layouts[i].KeySize} + layouts[i].DataSize;
    }
    Output out(size);
    out.Word(doc.GxtVersion);
    out.Bytes("TABL");
    out.Word(static_cast<std::uint32_t>(kRecordSize * count));
    for (const TTable& table : doc.Tables) {
        out.Bytes(std::string_view(table.Name, sizeof table.Name));
        out.Word(static_cast<std::uint32_t>(table.Offset));
    }
    for (std::size_t i = 0; i < count; ++i) WriteTable(out, doc.Tables[i], layouts[i], i == 0, wide);
    std::string bytes = out.Take();
    CompactStoresIfWasteful(doc);
    return bytes;
}

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    using Native = std::filesystem::path::string_type;
    const Native name = path.filename().native();
    const std::size_t dot = name.rfind(std::filesystem::path::value_type('.'));
    Native backup = dot == Native::npos ? name : name.substr(0, dot);
    backup += std::filesystem::path(".bak").native();
    return path.parent_path() / backup;
}

void WriteGxt(GxtDocument& doc, const std::filesystem::path& path, bool backup) {
    const std::string bytes = SerializeGxt(doc);
    std::optional<files::BackupRequest> request;
    // The backup sits beside the file that is replaced: through a symbolic
    // link, that is the file the link points to.
    if (backup) request = files::BackupRequest{BackupPath(files::ResolveLinks(path))};
    files::SafeWriteFile(path, bytes, request);
}

}  // namespace korvat
