// GXT writer: recomputes the layout and makes the file's bytes in pieces,
// which the file layer's safe save writes as they come.

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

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
    layout.KeySize = static_cast<std::uint32_t>(8 * table.Keys().size());
    if (withOffsets) layout.Offsets.reserve(table.Keys().size());
    std::uint32_t sum = 0;
    for (const TGxtKey& key : table.Keys()) {
        if (withOffsets) layout.Offsets.push_back(sum);
        sum += OutputLength(key, wide);
    }
    const std::uint32_t padded = (wide && isLast) ? sum : (sum + 3) / 4 * 4;
    layout.PadCount = padded - sum;
    layout.DataSize = padded;
    return layout;
}

// Each byte of a text spread to the low byte of a little-endian 16-bit
// unit, eight at a time where the machine is little-endian.
void Widen(const char* from, std::size_t count, char* to) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const auto spread = [](std::uint64_t four) {
            four = (four | (four << 16)) & 0x0000FFFF0000FFFFu;
            return (four | (four << 8)) & 0x00FF00FF00FF00FFu;
        };
        for (; i + 8 <= count; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, from + i, 8);
            const std::uint64_t low = spread(eight & 0xFFFFFFFFu);
            const std::uint64_t high = spread(eight >> 32);
            std::memcpy(to + 2 * i, &low, 8);
            std::memcpy(to + 2 * i + 8, &high, 8);
        }
    }
    for (; i < count; ++i) {
        to[2 * i] = from[i];
        to[2 * i + 1] = 0;
    }
}

// The file image, made in a buffer of fixed size that is handed to `write`
// each time it fills: a large file is written without a buffer of its size,
// whose fresh pages would cost more to fault in and clear than the bytes
// cost to make, and each piece is still in the cache when it is copied out.
class Output {
  public:
    explicit Output(const files::PieceWriter& write)
        : write_(write), buffer_(new char[kPieceSize]), at_(buffer_.get()) {}

    void Word(std::uint32_t value) {
        char* to = Room(4);
        to[0] = static_cast<char>(value);
        to[1] = static_cast<char>(value >> 8);
        to[2] = static_cast<char>(value >> 16);
        to[3] = static_cast<char>(value >> 24);
        at_ += 4;
    }
    void Bytes(std::string_view bytes) {
        Fill(bytes.size(), 1, [&](std::size_t done, std::size_t count, char* to) {
            std::memcpy(to, bytes.data() + done, count);
        });
    }
    void Zeros(std::size_t count) {
        Fill(count, 1, [](std::size_t, std::size_t n, char* to) { std::memset(to, 0, n); });
    }
    void Wide(std::string_view text) {
        Fill(text.size(), 2, [&](std::size_t done, std::size_t count, char* to) {
            Widen(text.data() + done, count, to);
        });
        Zeros(2);
    }
    // Hands on what is left; the image is never empty, so a small file is
    // one piece.
    void Finish() { Flush(); }

  private:
    static constexpr std::size_t kPieceSize = std::size_t{256} << 10;

    std::size_t Free() const { return static_cast<std::size_t>(buffer_.get() + kPieceSize - at_); }
    void Flush() {
        write_(std::string_view(buffer_.get(), static_cast<std::size_t>(at_ - buffer_.get())));
        at_ = buffer_.get();
    }
    char* Room(std::size_t size) {
        if (Free() < size) Flush();
        return at_;
    }
    // Makes `count` units of `unitSize` bytes, as many at a time as the
    // buffer holds: make(done, n, to) writes units done..done+n-1 at `to`.
    template <class Make>
    void Fill(std::size_t count, std::size_t unitSize, Make make) {
        for (std::size_t done = 0; done < count;) {
            std::size_t units = std::min(count - done, Free() / unitSize);
            if (units == 0) {
                Flush();
                continue;
            }
            make(done, units, at_);
            at_ += units * unitSize;
            done += units;
        }
    }

    const files::PieceWriter& write_;
    std::unique_ptr<char[]> buffer_;
    char* at_;
};

void WriteTable(Output& out, const TTable& table, const TableLayout& layout, bool first,
                bool wide) {
    if (!first) out.Bytes(std::string_view(table.Name, sizeof table.Name));
    out.Bytes("TKEY");
    out.Word(layout.KeySize);
    std::uint32_t offset = 0;
    for (const TGxtKey& key : table.Keys()) {
        out.Word(offset);
        out.Word(key.Hash);
        offset += OutputLength(key, wide);
    }
    out.Bytes("TDAT");
    out.Word(layout.DataSize);
    for (std::size_t k = 0; k < table.Keys().size(); ++k) {
        if (wide) {
            out.Wide(table.Key(k).Text());
        } else {
            out.Bytes(table.Key(k).Text());
            out.Zeros(1);
        }
    }
    out.Zeros(layout.PadCount);
}

// Recomputes the tables' offsets and hands the file's bytes to `write`.
void EmitGxt(GxtDocument& doc, const files::PieceWriter& write) {
    const bool wide = IsSixteenBit(doc);
    const std::size_t count = doc.Tables.size();
    std::vector<TableLayout> layouts(count);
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
    }
    Output out(write);
    out.Word(doc.GxtVersion);
    out.Bytes("TABL");
    out.Word(static_cast<std::uint32_t>(kRecordSize * count));
    for (const TTable& table : doc.Tables) {
        out.Bytes(std::string_view(table.Name, sizeof table.Name));
        out.Word(static_cast<std::uint32_t>(table.Offset));
    }
    for (std::size_t i = 0; i < count; ++i)
        WriteTable(out, doc.Tables[i], layouts[i], i == 0, wide);
    out.Finish();
}

}  // namespace

TableLayout LayOutTable(const GxtDocument& doc, std::size_t table) {
    return LayOut(doc.Tables.at(table), IsSixteenBit(doc), table + 1 == doc.Tables.size(), true);
}

std::string WideText(std::string_view text) {
    std::string wide(2 * text.size() + 2, '\0');
    Widen(text.data(), text.size(), wide.data());
    return wide;
}

std::string SerializeGxt(GxtDocument& doc) {
    std::string bytes;
    EmitGxt(doc, [&](std::string_view piece) { bytes += piece; });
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
    files::WriteOptions options;
    // The backup sits beside the file that is replaced: through a symbolic
    // link, that is the file the link points to.
    if (backup) options.backup = files::BackupRequest{BackupPath(files::ResolveLinks(path))};
    files::SafeWriteFile(
        path, [&](const files::PieceWriter& write) { EmitGxt(doc, write); }, options);
    CompactStoresIfWasteful(doc);
}

}  // namespace korvat
