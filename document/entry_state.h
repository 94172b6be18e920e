#pragma once
// What a translation records about its entries beside their texts: a state
// (needs review, keep as original, not for translation), the hash of the
// original text the entry was translated against, the earlier original text
// while it needs review, a note; and the entries an update dropped, with
// their texts. The translation's project file (interchange/project_file.h)
// holds them; no project file means no states.
//
// An entry is addressed by its table's name as shown, its hash, and which
// entry of that hash in the table it is: "TABLE/KEY" for the first,
// "TABLE/KEY#2" for the second, ... (as PO files name them). Texts are the
// stored bytes (file codes); notes are Windows-1251 as typed.

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat {

enum class EntryState : std::uint8_t {
    None,
    NeedsReview,        // the original changed since the entry was translated
    KeepOriginal,       // stays as the original has it (names, brands): translated
    NotForTranslation,  // left out of the counts
};

// "needs-review", "keep-original", "not-for-translation"; "" for None.
const char* EntryStateName(EntryState state);
std::optional<EntryState> EntryStateNamed(std::string_view name);

// Whether an entry in this state is counted at all in the progress.
inline bool CountsInProgress(EntryState state) { return state != EntryState::NotForTranslation; }

struct EntryAddress {
    std::string Table;             // the table's name as shown (Windows-1251)
    std::uint32_t Hash = 0;        // the key hash
    std::uint32_t Occurrence = 1;  // 1: the first entry of this hash in the table, 2: "#2", ...
    auto operator<=>(const EntryAddress&) const = default;
};

// "TABLE/KEY" or "TABLE/KEY#N" (Windows-1251 bytes; KEY in HexKeyName form).
std::string AddressText(const EntryAddress& address);
// The address AddressText gives, or nullopt for anything else.
std::optional<EntryAddress> ParseAddressText(std::string_view text);

// The hash of an original's stored text that an entry was translated
// against: 64-bit FNV-1a, so that a chance match of two texts is negligible.
using TextHash = std::uint64_t;
TextHash OriginalTextHash(std::string_view storedText);

struct EntryRecord {
    EntryState State = EntryState::None;
    std::optional<TextHash> OriginalHash;
    // The original's text the entry was translated against, while it needs
    // review and when it is known (stored bytes).
    std::optional<std::string> EarlierOriginal;
    std::string Note;  // Windows-1251; empty: none

    bool Empty() const {
        return State == EntryState::None && !OriginalHash && !EarlierOriginal && Note.empty();
    }
    bool operator==(const EntryRecord&) const = default;
};

// The records of one table: by hash, then occurrence.
using TableRecords = std::map<std::pair<std::uint32_t, std::uint32_t>, EntryRecord>;

class EntryStates {
  public:
    bool Empty() const { return tables_.empty() && obsolete_.empty(); }

    // The record of an entry, nullptr when it has none.
    const EntryRecord* Find(const EntryAddress& address) const;
    // Every record of a table so named, nullptr when it has none.
    const TableRecords* TableNamed(std::string_view table) const;
    EntryState StateOf(const EntryAddress& address) const {
        const EntryRecord* record = Find(address);
        return record != nullptr ? record->State : EntryState::None;
    }
    // An empty record removes the entry's.
    void Set(const EntryAddress& address, EntryRecord record);
    void Remove(const EntryAddress& address) { Set(address, {}); }

    // The entries an update dropped, with their stored texts.
    const std::map<EntryAddress, std::string>& Obsolete() const { return obsolete_; }
    void SetObsolete(const EntryAddress& address, std::string text) {
        obsolete_[address] = std::move(text);
    }
    void RemoveObsolete(const EntryAddress& address) { obsolete_.erase(address); }

    // Every record, by table name, hash and occurrence.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& [table, records] : tables_)
            for (const auto& [key, record] : records)
                visit(EntryAddress{table, key.first, key.second}, record);
    }
    std::size_t RecordCount() const;

    bool operator==(const EntryStates&) const = default;

  private:
    std::map<std::string, TableRecords, std::less<>> tables_;
    std::map<EntryAddress, std::string> obsolete_;
};

// Which entry of its hash each entry of the table is (1, 2, ...), by key index.
std::vector<std::uint32_t> Occurrences(const TTable& table);

// The address of entry `key` of `table`, `occurrences` being Occurrences(table).
EntryAddress AddressOf(const TTable& table, std::size_t key,
                       const std::vector<std::uint32_t>& occurrences);
// The same, counting the occurrence for this one entry.
EntryAddress AddressOf(const TTable& table, std::size_t key);

// The states of one table's entries, by key index, looked up once.
std::vector<EntryState> StatesOf(const EntryStates& states, const TTable& table);

}  // namespace korvat
