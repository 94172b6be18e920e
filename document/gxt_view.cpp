/*
 * Looks up tables, keys and texts of a file that has been read. Parse chooses by header: a
 * kGxtVersionIV image is parsed into a document the view owns, while ParseImage points its tables
 * straight at the records and texts inside the image. Either way each table's keys are then
 * ordered by hash for the binary search behind FirstKey, and byName_ is filled for TableNamed.
 * Copy turns one table into a TTable that uses the view's store.
 */
#include "document/gxt_view.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "filesystem/file_io.h"

namespace korvat {

// As the reader resolves it: the bytes from the text's offset up to its
// terminator or the end of the data; nothing when the offset lies past the
// data, or when data cut short does not end the text.
std::string_view GxtViewTable::Text(std::size_t key) const {
    if (table_ != nullptr) return table_->Key(key).Text();
    // The record's first word is the text's offset, counted from the start of the table's data.
    const std::size_t offset = RecordWord(key * kGxtKeyRecordSize);
    if (offset >= dataSize_) return {};
    const char* const begin = data_ + offset;
    const std::size_t room = dataSize_ - offset;
    const void* zero = std::memchr(begin, 0, room);
    if (zero != nullptr)
        return {begin, static_cast<std::size_t>(static_cast<const char*>(zero) - begin)};
    return cutShort_ ? std::string_view() : std::string_view(begin, room);
}

// Returns the first rank whose hash is not below the one sought, or count_ when there is none. For
// hashes 10, 20, 20, 30 in rank order, 20 gives rank 1 and 40 gives rank 4. OrderByHash must have
// run first.
std::size_t GxtViewTable::LowerRank(std::uint32_t hash) const {
    std::size_t low = 0, high = count_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Hash(KeyOfRank(middle)) < hash)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::optional<std::size_t> GxtViewTable::FirstKey(std::uint32_t hash) const {
    const std::size_t rank = LowerRank(hash);
    // The end is tested first, since rank count_ has no key to read.
    if (rank == count_ || Hash(KeyOfRank(rank)) != hash) return std::nullopt;
    return KeyOfRank(rank);
}

// Leaves byHash_ empty when the keys already ascend, which spares the index. Otherwise it lists
// key numbers by hash: hashes 30, 10, 10 give 1, 2, 0. The sort is stable, so among equal hashes
// the earliest key comes first and is the one FirstKey finds.
void GxtViewTable::OrderByHash() {
    byHash_.clear();
    bool ordered = true;
    for (std::size_t k = 1; k < count_ && ordered; ++k) ordered = Hash(k - 1) <= Hash(k);
    if (ordered) return;
    byHash_.resize(count_);
    std::iota(byHash_.begin(), byHash_.end(), 0u);
    std::stable_sort(byHash_.begin(), byHash_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return Hash(a) < Hash(b); });
}

TTable GxtViewTable::Copy() const {
    if (table_ != nullptr) return *table_;
    TTable table;
    std::memcpy(table.Name, rawName_, sizeof table.Name);
    table.Offset = offset_;
    table.UseStore(store_);
    table.ResetKeys(count_);
    const std::span<TGxtKey> records = table.KeyRecords();
    for (std::size_t k = 0; k < count_; ++k) {
        TGxtKey& entry = records[k];
        entry.Hash = Hash(k);
        const std::string_view text = Text(k);
        // An empty text may have a null data pointer, from which no position can be worked out.
        if (text.empty()) continue;
        // No text bytes are copied: the entry refers to the shared store. With the data at
        // position 5000, a text 12 bytes in starts at 5012.
        entry.TextStart = dataPosition_ + static_cast<std::uint32_t>(text.data() - data_);
        entry.TextLength = static_cast<std::uint32_t>(text.size());
    }
    return table;
}

ReadOutcome GxtView::Read(const std::filesystem::path& path) {
    *this = GxtView();
    return Parse(std::make_shared<std::string>(files::ReadWholeFile(path)), files::PathText(path));
}

ReadOutcome GxtView::Parse(std::shared_ptr<std::string> image, std::string source) {
    *this = GxtView();
    // Both branches move the image away, so the view is made beforehand; the string it refers to
    // is kept alive by the new owner.
    const std::string_view bytes = *image;
    ReadOutcome outcome = GxtLayout(bytes, source).Header() == kGxtVersionIV
                              ? ParseDocument(std::move(image), std::move(source))
                              : ParseImage(std::move(image), bytes, std::move(source));
    cut_short_from_ = outcome.TruncatedTable;
    return outcome;
}

ReadOutcome GxtView::ParseDocument(std::shared_ptr<std::string> image, std::string source) {
    document_ = std::make_unique<GxtDocument>();
    // The image must be writable here, as the parser narrows 16-bit texts inside its buffer.
    ReadOutcome outcome = ParseGxtImage(*document_, std::move(image), std::move(source));
    ViewDocument();
    return outcome;
}

ReadOutcome GxtView::ParseImage(std::shared_ptr<const void> owner, std::string_view image,
                                std::string source) {
    ReadOutcome outcome;
    const GxtLayout probe(image, source);
    if (probe.Header() != kGxtVersionSA) {
        outcome.RejectMessage = kBadHeaderMessage;
        return outcome;
    }
    if (!probe.HasTableTag()) {
        outcome.RejectMessage = kNoTablMessage;
        return outcome;
    }
    store_ = std::make_shared<GxtStore>();
    const std::uint32_t imageStart = store_->AddChunk(std::move(owner), image);
    GxtLayout layout(image, std::move(source));
    tables_.resize(layout.ReadDirectory());
    outcome.Accepted = true;
    bool walking = true;
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        GxtViewTable& table = tables_[t];
        layout.TableName(t).copy(table.rawName_, sizeof table.rawName_);
        const std::string_view raw(table.rawName_, sizeof table.rawName_);
        table.name_ = raw.substr(0, raw.find('\0'));
        table.offset_ = static_cast<std::int32_t>(layout.TableOffset(t));
        table.store_ = store_;
        // Names and offsets are still filled in, so a table after the cut can be found by name.
        if (!walking) continue;  // after a table cut short: no entries
        const GxtKeySpan keys = layout.NextKeys();
        table.records_ = image.data() + keys.At;
        table.count_ = keys.Count;
        // NextKeys and NextData are called in turn, table by table, as each call carries on from
        // the one before. When the records are cut short no data follows, and the walk ends with
        // this table.
        if (!keys.CutShort) {
            const GxtDataSpan data = layout.NextData();
            table.data_ = image.data() + data.At;
            table.dataSize_ = data.Size;
            table.dataPosition_ = imageStart + static_cast<std::uint32_t>(data.At);
            table.cutShort_ = data.CutShort;
        }
        // Needs count_ and the records in place, as it reads each key's hash.
        table.OrderByHash();
        if (keys.CutShort || table.cutShort_) {
            outcome.TruncatedTable = static_cast<int>(t);
            walking = false;
        }
    }
    // Goes backwards so that the first of several tables with one name wins: for tables 0 and 3 of
    // the same name, 3 is entered first and then replaced by 0.
    for (std::size_t t = tables_.size(); t-- > 0;) byName_[tables_[t].name_] = t;
    return outcome;
}

void GxtView::ViewDocument() {
    tables_.resize(document_->Tables.size());
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const TTable& read = document_->Tables[t];
        GxtViewTable& table = tables_[t];
        table.name_ = TableName(read);
        table.count_ = read.Keys().size();
        // Text and Copy go through this pointer instead of the raw image fields. It points into
        // the document's Tables, which must not be resized while the view is in use.
        table.table_ = &read;
        table.OrderByHash();
    }
    for (std::size_t t = tables_.size(); t-- > 0;) byName_[tables_[t].name_] = t;
}

const GxtViewTable* GxtView::TableNamed(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : &tables_[found->second];
}

}  // namespace korvat
