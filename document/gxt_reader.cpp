// GXT reader: the file is read in one go and parsed from memory. Its parts
// are found as document/gxt_layout.h says; here the texts are resolved. Sound
// choices for damaged files, all kept inside the data:
// - a text offset at or past the end of the text data gives an empty text;
//   a text without terminator runs to the end of the text data (a trailing
//   odd byte of a 16-bit text is ignored);
// - key records or text data cut short end the read as accepted, with the
//   table reported in ReadOutcome::TruncatedTable: that table keeps the
//   entries whose key records are whole, each with its text only when the
//   text ends inside the data present; later tables keep no entries.

#include <algorithm>
#include <cstring>
#include <numeric>

#include "document/SA_GXT.h"
#include "document/gxt_layout.h"
#include "filesystem/file_io.h"

namespace korvat {
namespace {

constexpr std::size_t kKeyRecordSize = kGxtKeyRecordSize;

// Narrows the units of `data` from `at` up to `stop` to out + length, and
// stops at a terminator: a unit gives its low byte, a unit with a zero low
// byte and a non-zero high byte gives nothing. `out` may lie at or before the
// units in the same buffer: each unit is read before its byte is written.
// Returns where it stopped.
std::size_t NarrowUnits(std::string_view data, std::size_t at, std::size_t stop, char* out,
                        std::size_t& length, bool& terminated) {
    for (; at < stop; at += 2) {
        const char low = data[at];
        if (low == 0 && data[at + 1] == 0) {
            terminated = true;
            break;
        }
        out[length] = low;
        length += low != 0 ? 1 : 0;
    }
    return at;
}

// An entry's text offset, with the entry it belongs to.
struct TextRef {
    std::uint32_t Offset;
    std::uint32_t Key;
    bool operator<(const TextRef& other) const {
        return Offset != other.Offset ? Offset < other.Offset : Key < other.Key;
    }
};

class GxtParser {
  public:
    GxtParser(GxtDocument& doc, std::shared_ptr<std::string> file, std::string source)
        : doc_(doc),
          file_(std::move(file)),
          bytes_(*file_),
          layout_(bytes_, std::move(source)),
          store_(std::make_shared<GxtStore>()) {}

    ReadOutcome Parse(const ReadObserver& observer);

  private:
    std::uint32_t LittleEndian(std::size_t at) const { return layout_.LittleEndian(at); }

    void ReadDirectory();
    // Reads the next table; false when its data is cut short.
    bool ReadTable(TTable& table);
    void ReadKeys(TTable& table, std::size_t at, std::size_t count);
    void ReadTexts(TTable& table, std::size_t data, std::size_t size, bool mustEnd);
    void ReadTexts8(TTable& table, std::size_t data, std::size_t size, bool mustEnd);
    void ReadTexts16(TTable& table, std::size_t data, std::size_t size, bool mustEnd);
    void NarrowRuns(TTable& table, std::string_view data, std::size_t parity, bool mustEnd);
    void PlaceRunTexts(TTable& table, std::size_t first, std::size_t end, std::size_t parity,
                       std::size_t length, bool keep);
    void KeepNarrowedTexts();

    GxtDocument& doc_;
    std::shared_ptr<std::string> file_;
    std::string_view bytes_;
    GxtLayout layout_;
    std::shared_ptr<GxtStore> store_;
    // The texts of one table in order of their offsets: the key records as
    // they lie in the file when their offsets ascend (files this program
    // wrote) and the texts are 8-bit, else copied, and sorted, into refs_.
    TextRef Ref(std::size_t i) const {
        return refsInFile_ ? TextRef{LittleEndian(keysAt_ + i * kKeyRecordSize),
                                     static_cast<std::uint32_t>(i)}
                           : refs_[i];
    }
    std::size_t refCount_ = 0;
    std::size_t keysAt_ = 0;
    bool refsInFile_ = true;
    std::vector<TextRef> refs_;
    // 16-bit texts are narrowed in place: the narrowed texts of every table
    // so far fill the file's buffer from its start (a text is at most half
    // the bytes it was read from, so writing never overtakes reading), and
    // store keeps only the buffer's narrowed part once the read ends.
    std::size_t narrowedEnd_ = 0;
    // A table whose texts start at both even and odd offsets reads its data
    // twice: a copy of it is narrowed.
    std::string oddTableData_;
};

ReadOutcome GxtParser::Parse(const ReadObserver& observer) {
    ClearGxt(doc_);
    ReadOutcome outcome;
    const std::uint32_t header = layout_.Header();
    if (header != kGxtVersionSA && header != kGxtVersionIV) {
        doc_.GxtReadOk = false;
        outcome.RejectMessage = kBadHeaderMessage;
        return outcome;
    }
    doc_.GxtVersion = header;
    if (header == kGxtVersionIV && observer.OnSixteenBitHeader) observer.OnSixteenBitHeader();
    if (!layout_.HasTableTag()) {
        doc_.GxtReadOk = false;
        outcome.RejectMessage = kNoTablMessage;
        return outcome;
    }
    // The store keeps the file's bytes: 8-bit texts are views of them, and
    // 16-bit texts are narrowed into them.
    store_->AddChunk(file_);
    ReadDirectory();
    outcome.Accepted = true;
    struct Finish {  // also when a table throws: the document keeps what was read
        GxtParser& parser;
        ~Finish() { parser.KeepNarrowedTexts(); }
    } finish{*this};
    for (std::size_t i = 0; i < doc_.Tables.size(); ++i) {
        if (!ReadTable(doc_.Tables[i])) {
            outcome.TruncatedTable = static_cast<int>(i);
            break;
        }
    }
    return outcome;
}

void GxtParser::KeepNarrowedTexts() {
    // The file's bytes are the store's first chunk: a narrowed text's
    // position in the buffer is its position in the store.
    if (IsSixteenBit(doc_)) store_->CutLastChunk(narrowedEnd_);
}

void GxtParser::ReadDirectory() {
    doc_.Tables.resize(layout_.ReadDirectory());
    for (std::size_t i = 0; i < doc_.Tables.size(); ++i) {
        TTable& table = doc_.Tables[i];
        layout_.TableName(i).copy(table.Name, sizeof table.Name);
        table.Offset = static_cast<std::int32_t>(layout_.TableOffset(i));
        table.UseStore(store_);
    }
}

bool GxtParser::ReadTable(TTable& table) {
    const GxtKeySpan keys = layout_.NextKeys();
    ReadKeys(table, keys.At, keys.Count);
    if (keys.CutShort) return false;
    const GxtDataSpan data = layout_.NextData();
    ReadTexts(table, data.At, data.Size, data.CutShort);
    return !data.CutShort;
}

void GxtParser::ReadKeys(TTable& table, std::size_t at, std::size_t count) {
    table.ResetKeys(count);
    const std::span<TGxtKey> records = table.KeyRecords();
    keysAt_ = at;
    refCount_ = count;
    bool ascending = true;
    for (std::size_t j = 0; j < count; ++j) {
        records[j].Hash = LittleEndian(at + j * kKeyRecordSize + 4);
        if (j > 0 &&
            LittleEndian(at + j * kKeyRecordSize) < LittleEndian(at + (j - 1) * kKeyRecordSize))
            ascending = false;
    }
    // Narrowing in place may write over the key records.
    refsInFile_ = ascending && !IsSixteenBit(doc_);
    if (refsInFile_) return;
    refs_.resize(count);
    for (std::size_t j = 0; j < count; ++j)
        refs_[j] = {LittleEndian(at + j * kKeyRecordSize), static_cast<std::uint32_t>(j)};
    if (!ascending) std::sort(refs_.begin(), refs_.end());
}

void GxtParser::ReadTexts(TTable& table, std::size_t data, std::size_t size, bool mustEnd) {
    // Texts are resolved in order of their offsets, so that texts that share
    // bytes are scanned once: a text starting inside another ends where it ends.
    if (IsSixteenBit(doc_)) {
        ReadTexts16(table, data, size, mustEnd);
    } else {
        ReadTexts8(table, data, size, mustEnd);
    }
}

void GxtParser::ReadTexts8(TTable& table, std::size_t data, std::size_t size, bool mustEnd) {
    const char* const begin = bytes_.data() + data;
    std::size_t runEnd = 0;  // offset of the terminator (or the end) of the last text scanned
    bool terminated = false;
    bool scanned = false;
    for (std::size_t i = 0; i < refCount_; ++i) {
        const TextRef ref = Ref(i);
        if (ref.Offset >= size) break;
        if (!scanned || ref.Offset > runEnd) {
            const void* zero = std::memchr(begin + ref.Offset, 0, size - ref.Offset);
            terminated = zero != nullptr;
            runEnd = terminated ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin)
                                : size;
            scanned = true;
        }
        // A text the data does not end is dropped when the data is cut short.
        if (!terminated && mustEnd) continue;
        TGxtKey& key = table.KeyRecords()[ref.Key];
        key.TextStart = static_cast<std::uint32_t>(data + ref.Offset);
        key.TextLength = static_cast<std::uint32_t>(runEnd - ref.Offset);
    }
}

void GxtParser::ReadTexts16(TTable& table, std::size_t data, std::size_t size, bool mustEnd) {
    std::string_view body = bytes_.substr(data, size);
    // Texts at odd offsets read other units than those at even offsets. The
    // two readings together are at most the data's size, which is all the
    // room between the narrowed texts so far and the end of the data.
    bool odd = false;
    for (std::size_t i = 0; i < refCount_; ++i) odd = odd || (Ref(i).Offset % 2 != 0);
    if (odd) {
        oddTableData_.assign(body);
        body = oddTableData_;
    }
    NarrowRuns(table, body, 0, mustEnd);
    if (odd) NarrowRuns(table, body, 1, mustEnd);
}

// Narrows the texts whose offsets have this parity: each run of units up to
// a terminator is narrowed once, and every text starting inside it is the
// run's tail. A unit gives its low byte; a unit with a zero low byte and a
// non-zero high byte gives nothing.
void GxtParser::NarrowRuns(TTable& table, std::string_view data, std::size_t parity, bool mustEnd) {
    std::size_t next = 0;
    while (next < refCount_) {
        const std::size_t first = next;
        std::size_t at = Ref(first).Offset;
        if (at % 2 != parity) {
            ++next;
            continue;
        }
        if (at >= data.size()) break;
        char* const out = file_->data() + narrowedEnd_;
        std::size_t length = 0;
        bool terminated = false;
        // Every text of this parity that starts inside the run is met here;
        // until the run ends its record holds where it starts in `out`.
        const auto meetTextsAt = [&](std::size_t position) {
            for (; next < refCount_ && Ref(next).Offset <= position; ++next)
                if (Ref(next).Offset == position)
                    table.KeyRecords()[Ref(next).Key].TextStart =
                        static_cast<std::uint32_t>(length);
        };
        const std::size_t lastUnit = data.size() - 1;  // a unit starts before it
        for (;;) {
            meetTextsAt(at);
            if (terminated || at >= lastUnit) break;
            // Units up to the next text's start go in one tight loop.
            const std::size_t stop =
                next < refCount_ ? std::min<std::size_t>(Ref(next).Offset, lastUnit) : lastUnit;
            at = NarrowUnits(data, at, stop, out, length, terminated);
        }
        // A text the data does not end is dropped when the data is cut short.
        PlaceRunTexts(table, first, next, parity, length, terminated || !mustEnd);
        narrowedEnd_ += length;
    }
}

// The texts of this parity among refs [first, end), which start inside the
// run just narrowed (their TextStart holds where, in the run), become its
// tails in the narrowed texts; without `keep` they are left empty.
void GxtParser::PlaceRunTexts(TTable& table, std::size_t first, std::size_t end, std::size_t parity,
                              std::size_t length, bool keep) {
    for (std::size_t i = first; i < end; ++i) {
        const TextRef ref = Ref(i);
        if (ref.Offset % 2 != parity) continue;
        TGxtKey& key = table.KeyRecords()[ref.Key];
        const std::size_t start = key.TextStart;
        key.TextStart = 0;
        if (!keep) continue;
        key.TextStart = static_cast<std::uint32_t>(narrowedEnd_ + start);
        key.TextLength = static_cast<std::uint32_t>(length - start);
    }
}

}  // namespace

ReadOutcome ParseGxt(GxtDocument& doc, std::string_view bytes, const ReadObserver& observer) {
    return GxtParser(doc, std::make_shared<std::string>(bytes), std::string()).Parse(observer);
}

ReadOutcome ParseGxtImage(GxtDocument& doc, std::shared_ptr<std::string> image, std::string source,
                          const ReadObserver& observer) {
    return GxtParser(doc, std::move(image), std::move(source)).Parse(observer);
}

ReadOutcome ReadGxt(GxtDocument& doc, const std::filesystem::path& path,
                    const ReadObserver& observer) {
    ClearGxt(doc);
    auto bytes = std::make_shared<std::string>(files::ReadWholeFile(path));
    return ParseGxtImage(doc, std::move(bytes), files::PathText(path), observer);
}

}  // namespace korvat
