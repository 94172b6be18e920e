#include "interchange/import_plan.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/hash_index.h"
#include "filesystem/file_io.h"
#include "interchange/exchange_format.h"
#include "interchange/import_file.h"
#include "interchange/import_storage.h"
#include "transcoding/cp1251.h"
#include "transcoding/storable_text.h"

namespace korvat {

namespace {

ImportOutcome Failure(ImportStatus status, std::string message) {
    ImportOutcome outcome;
    outcome.Status = status;
    outcome.Message = std::move(message);
    return outcome;
}

// The entries of a table by hash, in key order within a hash. A table in
// hash order is its own index.
class EntryIndex {
  public:
    explicit EntryIndex(const TTable& table) : keys_(table.Keys()) {
        const auto byHash = [](const TGxtKey& a, const TGxtKey& b) { return a.Hash < b.Hash; };
        if (!std::is_sorted(keys_.begin(), keys_.end(), byHash))
            index_ = HashIndex(table).Entries();
    }

    std::size_t Size() const { return OwnIndex() ? keys_.size() : index_.size(); }
    std::uint32_t HashAt(std::size_t at) const {
        return OwnIndex() ? keys_[at].Hash : index_[at].first;
    }
    std::size_t EntryAt(std::size_t at) const { return OwnIndex() ? at : index_[at].second; }
    // The first position whose hash is not below `hash`.
    std::size_t FirstNotBelow(std::uint32_t hash) const {
        std::size_t low = 0;
        std::size_t high = Size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (HashAt(middle) < hash) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

  private:
    bool OwnIndex() const { return index_.empty(); }

    const std::vector<TGxtKey>& keys_;
    std::vector<std::pair<std::uint32_t, std::size_t>> index_;  // empty while the table is its own
};

// The entries of each key's hash in turn, in key order. An exported file
// lists the keys in the table's order, which is normally hash order, so the
// next line's entries usually follow the last ones found; only when they do
// not is the index searched.
class EntryFinder {
  public:
    explicit EntryFinder(const EntryIndex& index) : index_(index) {}

    template <typename Visit>
    void ForEachEntry(std::uint32_t hash, Visit visit) {
        std::size_t at = next_;
        const bool runStartsAtNext = at < index_.Size() && index_.HashAt(at) == hash &&
                                     (at == 0 || index_.HashAt(at - 1) != hash);
        if (!runStartsAtNext) at = index_.FirstNotBelow(hash);
        for (; at < index_.Size() && index_.HashAt(at) == hash; ++at) visit(index_.EntryAt(at));
        next_ = at;
    }

  private:
    const EntryIndex& index_;
    std::size_t next_ = 0;  // where the last run ended
};

// The plan of `lines`, views into the buffer that starts at `base`, without
// the buffer: the texts' positions are offsets from `base`.
ImportPlan PlanLines(const EntryIndex& index, const char* base,
                     std::span<const ImportLineView> lines, const ExchangeRules& rules,
                     bool gtasa) {
    EntryFinder entries(index);
    ImportPlan plan;
    plan.Texts.reserve(lines.size());
    plan.Entries.reserve(lines.size());
    for (const ImportLineView& line : lines) {
        const std::optional<std::uint32_t> hash = rules.HashOfKey(line.Key, gtasa);
        if (!hash) continue;
        const std::size_t first = plan.Entries.size();
        entries.ForEachEntry(
            *hash, [&](std::size_t k) { plan.Entries.push_back(static_cast<std::uint32_t>(k)); });
        if (plan.Entries.size() == first) continue;
        const std::string_view text = ImportedTextOf(line.Text);
        const auto start = static_cast<std::size_t>(text.data() - base);
        plan.Texts.push_back({start, text.size(), first, plan.Entries.size() - first});
        plan.TextBytes += text.size();
    }
    return plan;
}

// Stores each planned text where it lies and counts, in the same pass, what
// storing alters in it. Only the texts are stored: the keys and the lines
// that matched nothing are never kept. The first altered character's line is
// counted from the line feeds before it, which lie between the texts, where
// storing never writes.
UnstoredCharacters StoreTexts(const ImportPlan& plan, std::span<char> bytes,
                              const ByteTable& stored, const std::array<bool, 256>& storable) {
    // The stored byte and whether storing alters the character, in one
    // lookup a byte.
    constexpr unsigned kAltered = 0x100;
    std::array<std::uint16_t, 256> judged{};
    for (std::size_t byte = 0; byte < judged.size(); ++byte)
        judged[byte] = static_cast<std::uint16_t>(stored[byte] | (storable[byte] ? 0 : kAltered));
    UnstoredCharacters unstored;
    for (const PlannedText& text : plan.Texts) {
        for (char& c : bytes.subspan(text.Start, text.Length)) {
            const auto byte = static_cast<unsigned char>(c);
            const unsigned judgement = judged[byte];
            c = static_cast<char>(judgement & 0xFF);
            if ((judgement & kAltered) == 0 || unstored.Count++ > 0) continue;
            const auto before = bytes.first(static_cast<std::size_t>(&c - bytes.data()));
            unstored.FirstLine =
                1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
            unstored.FirstCharacter = byte;
        }
    }
    return unstored;
}

}  // namespace

ImportPlan PlanImport(const TTable& table, std::string&& bytes,
                      std::span<const ImportLineView> lines, ExchangeFormat format,
                      const TextSettings& settings) {
    ImportPlan plan =
        PlanLines(EntryIndex(table), bytes.data(), lines, RulesOf(format), settings.GTASA);
    plan.Unstored = StoreTexts(plan, bytes, StoredBytesTable(StorageTable(settings)),
                               StorableCharacters(settings));
    plan.Bytes = std::move(bytes);  // offsets, unlike views, survive the move
    return plan;
}

ImportPlan PlanImportFile(const TTable& table, std::string&& bytes, ExchangeFormat format,
                          const TextSettings& settings) {
    const std::vector<ImportLineView> lines = SplitImportLines(bytes);
    return PlanImport(table, std::move(bytes), lines, format, settings);
}

int ApplyImportPlan(TTable& table, const ImportPlan& plan) {
    // One append for all the texts: the same bytes in the same order as one
    // SetText per text would append.
    std::uint32_t position = 0;
    if (plan.TextBytes > 0) {
        char* out = table.WritableStore().AppendSpace(plan.TextBytes, position);
        for (const PlannedText& text : plan.Texts) {
            std::memcpy(out, plan.Bytes.data() + text.Start, text.Length);
            out += text.Length;
        }
    }
    for (const PlannedText& text : plan.Texts) {
        const std::uint32_t* entries = plan.Entries.data() + text.FirstEntry;
        TGxtKey& first = table.KeyRecords()[entries[0]];
        first.TextStart = text.Length == 0 ? 0 : position;
        first.TextLength = static_cast<std::uint32_t>(text.Length);
        // The other entries a line names share its text.
        for (std::size_t e = 1; e < text.EntryCount; ++e) table.ShareText(entries[e], entries[0]);
        position += static_cast<std::uint32_t>(text.Length);
    }
    return plan.Replaced();
}

ImportTarget FindImportTarget(const ImportTableIndex& tables, const std::filesystem::path& file,
                              ExchangeFormat format) {
    return tables.Find(Utf8ToCp1251(files::PathText(file.filename())), format);
}

PreparedImport PrepareImport(const GxtDocument& doc, const ImportTarget& target,
                             const std::filesystem::path& file, ExchangeFormat format,
                             const TextSettings& settings) {
    PreparedImport prepared;
    if (!target.TableIndex) {
        prepared.Outcome = Failure(ImportStatus::NoSuchTable,
                                   "В вашем GXT файле нет таблицы " + Cp1251ToUtf8(target.Stem));
        return prepared;
    }
    ImportFileBytes read = ReadImportFile(file);
    if (read.Status != ImportStatus::Applied) {
        prepared.Outcome = Failure(read.Status, read.Status == ImportStatus::CannotOpen
                                                    ? CannotOpenMessage(file, read.Reason)
                                                    : "Error of the reading the line from file");
        return prepared;
    }
    if (const auto fault = ConvertUtf8Import(read.Bytes)) {
        prepared.Outcome =
            Failure(ImportStatus::NotInCodePage, Utf8ImportFaultMessage(file, *fault));
        return prepared;
    }
    const TTable& table = doc.Tables[*target.TableIndex];
    prepared.Plan = PlanImportFile(table, std::move(read.Bytes), format, settings);
    prepared.Outcome.TableIndex = *target.TableIndex;
    prepared.Outcome.Replaced = prepared.Plan.Replaced();
    prepared.Outcome.Message = ImportAppliedMessage(table, prepared.Outcome.Replaced);
    prepared.Outcome.Unstored = prepared.Plan.Unstored;
    return prepared;
}

ImportOutcome ApplyPreparedImport(GxtDocument& doc, const PreparedImport& prepared) {
    if (prepared.Outcome.Status == ImportStatus::Applied)
        ApplyImportPlan(doc.Tables[prepared.Outcome.TableIndex], prepared.Plan);
    return prepared.Outcome;
}

}  // namespace korvat
