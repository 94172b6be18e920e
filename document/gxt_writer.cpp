// GXT writer: recomputes the layout, assembles the whole file in memory and
// hands it to the file layer's safe save.

#include "document/SA_GXT.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr std::uint32_t kDirectoryStart = 12;
constexpr std::uint32_t kRecordSize = 12;

std::string WidenText(std::string_view text) {
    std::string wide(2 * text.size() + 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) wide[2 * i] = text[i];
    return wide;
}

std::uint32_t OutputLength(const TGxtKey& key, bool wide) {
    return static_cast<std::uint32_t>(wide ? key.Encoded.size() : key.Text.size() + 1);
}

// Sizes, offsets and (16-bit) encoded texts of one table.
void LayOutTable(TTable& table, bool wide, bool isLast) {
    table.KeySize = static_cast<std::uint32_t>(8 * table.Keys.size());
    std::uint32_t sum = 0;
    for (TGxtKey& key : table.Keys) {
        if (wide) key.Encoded = WidenText(key.Text);
        key.Offset = sum;
        sum += OutputLength(key, wide);
    }
    const std::uint32_t padded = (wide && isLast) ? sum : (sum + 3) / 4 * 4;
    table.PadCount = padded - sum;
    table.DataSize = padded;
}

void LayOut(GxtDocument& doc) {
    const bool wide = IsSixteenBit(doc);
    const std::size_t count = doc.Tables.size();
    for (std::size_t i = 0; i < count; ++i) {
        TTable& table = doc.Tables[i];
        LayOutTable(table, wide, i + 1 == count);
        if (i == 0) {
            table.Offset = static_cast<std::int32_t>(kDirectoryStart + kRecordSize * count);
        } else {
            const TTable& before = doc.Tables[i - 1];
            const std::uint32_t blockStart = i == 1 ? 16 : 24;
            table.Offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(before.Offset) +
                                                     blockStart + before.KeySize + before.DataSize);
        }
    }
}

class Output {
public:
    explicit Output(std::size_t size) { bytes_.reserve(size); }
    void Word(std::uint32_t value) {
        const char le[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                            static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
        bytes_.append(le, 4);
    }
    void Bytes(std::string_view bytes) { bytes_.append(bytes); }
    void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

std::size_t FileSize(const GxtDocument& doc) {
    std::size_t size = kDirectoryStart + kRecordSize * doc.Tables.size();
    for (std::size_t i = 0; i < doc.Tables.size(); ++i) {
        const TTable& table = doc.Tables[i];
        size += (i > 0 ? 24 : 16) + std::size_t{table.KeySize} + table.DataSize;
    }
    return size;
}

void WriteTable(Output& out, const TTable& table, bool first, bool wide) {
    if (!first) out.Bytes(std::string_view(table.Name, sizeof table.Name));
    out.Bytes("TKEY");
    out.Word(table.KeySize);
    for (const TGxtKey& key : table.Keys) {
        out.Word(key.Offset);
        out.Word(key.Hash);
    }
    out.Bytes("TDAT");
    out.Word(table.DataSize);
    for (const TGxtKey& key : table.Keys) {
        if (wide) {
            out.Bytes(key.Encoded);
        } else {
            out.Bytes(key.Text);
            out.Zeros(1);
        }
    }
    out.Zeros(table.PadCount);
}

}  // namespace

std::string SerializeGxt(GxtDocument& doc) {
    LayOut(doc);
    const bool wide = IsSixteenBit(doc);
    Output out(FileSize(doc));
    out.Word(doc.GxtVersion);
    out.Bytes("TABL");
    out.Word(static_cast<std::uint32_t>(kRecordSize * doc.Tables.size()));
    for (const TTable& table : doc.Tables) {
        out.Bytes(std::string_view(table.Name, sizeof table.Name));
        out.Word(static_cast<std::uint32_t>(table.Offset));
    }
    for (std::size_t i = 0; i < doc.Tables.size(); ++i) WriteTable(out, doc.Tables[i], i == 0, wide);
    return out.Take();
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
