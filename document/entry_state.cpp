/*
 * Converts entry states and addresses to text and back, hashes original texts, and keeps the
 * records of entries in a map by table name, then by hash and occurrence. The parsers refuse
 * spellings the writers would not produce, so one entry isn't known under two texts. Occurrences
 * numbers a whole table's entries and the two-argument AddressOf a single one; both must count
 * alike, or records would be looked up under the wrong entry. StatesOf joins the records with a
 * table's entries.
 */
#include "document/entry_state.h"

#include "document/hash_index.h"

namespace korvat {

namespace {

struct StateName {
    EntryState State;
    const char* Name;
};
constexpr StateName kStateNames[] = {
    {EntryState::NeedsReview, "needs-review"},
    {EntryState::KeepOriginal, "keep-original"},
    {EntryState::NotForTranslation, "not-for-translation"},
};

// At most eight digits, four bits each, fill the 32-bit hash exactly, so the shift loses nothing.
// Lower-case digits are refused.
std::optional<std::uint32_t> ParseHexKey(std::string_view key) {
    if (key.empty() || key.size() > 8) return std::nullopt;
    std::uint32_t hash = 0;
    for (const char c : key) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F')) return std::nullopt;
        hash = hash << 4 | static_cast<std::uint32_t>(digit ? c - '0' : c - 'A' + 10);
    }
    // Writing the hash out again and comparing catches spellings that have valid digits but differ
    // from the form HexKeyName gives.
    if (HexKeyName(hash) != key) return std::nullopt;  // one spelling per entry
    return hash;
}

std::optional<std::uint32_t> ParseOccurrence(std::string_view digits) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the loop can't overflow. A
    // leading zero would be a second spelling of the same number.
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return std::nullopt;
    std::uint32_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (n < 2) return std::nullopt;  // the first entry is named without "#1"
    return n;
}

}  // namespace

const char* EntryStateName(EntryState state) {
    for (const StateName& named : kStateNames)
        if (named.State == state) return named.Name;
    return "";
}

std::optional<EntryState> EntryStateNamed(std::string_view name) {
    for (const StateName& named : kStateNames)
        if (name == named.Name) return named.State;
    return std::nullopt;
}

std::string AddressText(const EntryAddress& address) {
    std::string text = address.Table + '/' + HexKeyName(address.Hash);
    if (address.Occurrence > 1) text += '#' + std::to_string(address.Occurrence);
    return text;
}

std::optional<EntryAddress> ParseAddressText(std::string_view text) {
    // The last slash divides the text, since a key has none: "A/B/1F" has the table part "A/B".
    // That part may be up to eight bytes long, or empty.
    const std::size_t slash = text.rfind('/');
    if (slash == std::string_view::npos || slash > 8) return std::nullopt;
    std::string_view key = text.substr(slash + 1);
    std::uint32_t occurrence = 1;
    // The first mark ends the key; a second one lands among the occurrence digits and fails there.
    if (const std::size_t mark = key.find('#'); mark != std::string_view::npos) {
        const auto n = ParseOccurrence(key.substr(mark + 1));
        if (!n) return std::nullopt;
        occurrence = *n;
        key = key.substr(0, mark);
    }
    const auto hash = ParseHexKey(key);
    if (!hash) return std::nullopt;
    const std::string_view table = text.substr(0, slash);
    if (table.find('\0') != std::string_view::npos) return std::nullopt;
    return EntryAddress{std::string(table), *hash, occurrence};
}

TextHash OriginalTextHash(std::string_view storedText) {
    TextHash hash = 0xCBF29CE484222325ULL;
    for (const char c : storedText) {
        // Through unsigned char, because a signed char above 127 would be sign-extended and flip
        // the upper bits too, giving another hash for Cyrillic text depending on the platform's
        // char.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

const EntryRecord* EntryStates::Find(const EntryAddress& address) const {
    const TableRecords* records = TableNamed(address.Table);
    if (records == nullptr) return nullptr;
    const auto it = records->find({address.Hash, address.Occurrence});
    return it != records->end() ? &it->second : nullptr;
}

const TableRecords* EntryStates::TableNamed(std::string_view table) const {
    const auto it = tables_.find(table);
    return it != tables_.end() ? &it->second : nullptr;
}

// Storing an empty record erases instead, and a table left without records goes too. Empty() and
// the comparison of two EntryStates rely on this, as they look at the tables present. A pointer
// from Find is no longer valid once its record is erased.
void EntryStates::Set(const EntryAddress& address, EntryRecord record) {
    const std::pair<std::uint32_t, std::uint32_t> key{address.Hash, address.Occurrence};
    if (record.Empty()) {
        const auto table = tables_.find(address.Table);
        if (table == tables_.end()) return;
        table->second.erase(key);
        if (table->second.empty()) tables_.erase(table);
        return;
    }
    tables_[address.Table][key] = std::move(record);
}

std::size_t EntryStates::RecordCount() const {
    std::size_t count = 0;
    for (const auto& [table, records] : tables_) count += records.size();
    return count;
}

std::vector<std::uint32_t> Occurrences(const TTable& table) {
    std::vector<std::uint32_t> occurrences(table.Keys().size(), 1);
    const HashIndex index(table);
    const auto& entries = index.Entries();
    // Relies on the index listing equal hashes side by side in key order. Hashes 7, 9, 7 are then
    // visited as entries 0, 2, 1 and get the occurrences 1, 1, 2 by key index.
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].first == entries[i - 1].first)
            occurrences[entries[i].second] = occurrences[entries[i - 1].second] + 1;
    return occurrences;
}

EntryAddress AddressOf(const TTable& table, std::size_t key,
                       const std::vector<std::uint32_t>& occurrences) {
    return EntryAddress{TableName(table), table.Keys()[key].Hash, occurrences[key]};
}

EntryAddress AddressOf(const TTable& table, std::size_t key) {
    // An index out of range throws here, before the loop below uses unchecked access.
    const std::uint32_t hash = table.Keys().at(key).Hash;
    std::uint32_t occurrence = 1;
    // Counts earlier entries of the same hash, a walk per call; for many entries of a table, the
    // overload taking Occurrences avoids repeating it.
    for (std::size_t k = 0; k < key; ++k)
        if (table.Keys()[k].Hash == hash) ++occurrence;
    return EntryAddress{TableName(table), hash, occurrence};
}

std::vector<EntryState> StatesOf(const EntryStates& states, const TTable& table) {
    std::vector<EntryState> result(table.Keys().size(), EntryState::None);
    const TableRecords* records = states.TableNamed(TableName(table));
    // A table without records skips the building of the hash index.
    if (records == nullptr) return result;
    const std::vector<std::uint32_t> occurrences = Occurrences(table);
    for (std::size_t k = 0; k < result.size(); ++k) {
        // Entries without a record keep the None they were filled with.
        const auto it = records->find({table.Keys()[k].Hash, occurrences[k]});
        if (it != records->end()) result[k] = it->second.State;
    }
    return result;
}

}  // namespace korvat
