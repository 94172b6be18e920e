/*
 * Changes the entries of a table while keeping Keys and Order in step. An add passes a chain of
 * checks that return early, and the table is touched only after the last one: the key is appended,
 * moved to its place by hash, Order is refilled, and only then is the row looked up. A delete maps
 * the row to its key through Order, erases that key and refills Order.
 */
#include "document/entry_edit.h"

#include <algorithm>
#include <utility>

#include "document/CRC32u.h"
#include "document/display_rows.h"
#include "transcoding/cp1251.h"

namespace korvat {

const char* const kNameExistsMessage = "Такое Имя уже существует";
const char* const kDeleteQuestion = "Удалить выбранную строку?";
const char* const kCannotDeleteLastMessage = "Нельзя удвлять эту запись";

namespace {

bool HashLess(const TGxtKey& a, const TGxtKey& b) { return a.Hash < b.Hash; }

// Compares hashes, not names, so a different name with the same hash counts as taken too.
bool DocumentHasHash(const GxtDocument& doc, std::uint32_t hash) {
    return std::any_of(doc.Tables.begin(), doc.Tables.end(), [hash](const TTable& table) {
        return std::any_of(table.Keys.begin(), table.Keys.end(),
                           [hash](const TGxtKey& key) { return key.Hash == hash; });
    });
}

void ExchangeSortByHash(std::vector<TGxtKey>& keys) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i].Hash > keys[j].Hash) std::swap(keys[i], keys[j]);
}

}  // namespace

void SortKeysByHashAfterAppend(TTable& table) {
    auto& keys = table.Keys;
    // Also keeps end() - 1 below from being formed on an empty vector.
    if (keys.size() < 2) return;
    const auto last = keys.end() - 1;
    const bool strictlyAscending =
        std::adjacent_find(keys.begin(), last, [](const TGxtKey& a, const TGxtKey& b) {
            // Equal neighbours count as a break, since the exchange sort may reorder them and a
            // plain insertion would not.
            return a.Hash >= b.Hash;
        }) == last;
    if (!strictlyAscending) {
        ExchangeSortByHash(keys);
        return;
    }
    // On a strictly ascending prefix the exchange sort moves the appended
    // entry behind every entry whose hash is not greater and shifts the rest
    // up one place, keeping their order.
    const auto place = std::upper_bound(keys.begin(), last, *last, HashLess);
    // Hashes 10, 20, 40 with 30 appended: place is at 40, and the rotation gives 10, 20, 30, 40.
    std::rotate(place, last, keys.end());
}

AddOutcome AddEntry(GxtDocument& doc, int table, std::string_view typed, bool gtasa,
                    bool keyNamesActive) {
    AddOutcome outcome;
    // This refusal carries no Message, unlike the two below.
    if (table < 0 || static_cast<std::size_t>(table) >= doc.Tables.size() || typed.empty())
        return outcome;
    outcome.Name = Cp1251UpperCase(typed);
    if (!IsValidKeyName(outcome.Name, gtasa)) {
        outcome.Message = InvalidKeyNameMessage(gtasa);
        return outcome;
    }
    outcome.Hash = KeyHash(outcome.Name, gtasa);
    if (DocumentHasHash(doc, outcome.Hash)) {
        outcome.Message = kNameExistsMessage;
        return outcome;
    }
    TTable& target = doc.Tables[table];
    // An empty name leaves the key on its hexadecimal name, derived from the hash.
    target.AddKey(outcome.Hash, kNewEntryText, keyNamesActive ? outcome.Name : std::string());
    SortKeysByHashAfterAppend(target);
    RebuildOrder(target, keyNamesActive);
    outcome.Added = true;
    outcome.Row = FirstRowWithHash(target, outcome.Hash);
    return outcome;
}

DeleteOutcome DeleteEntry(TTable& table, int row, bool keyNamesActive) {
    DeleteOutcome outcome;
    if (row < 0 || static_cast<std::size_t>(row) >= table.Order.size()) return outcome;
    if (table.KeyCount() == 1) {
        outcome.RefusedLast = true;
        return outcome;
    }
    const std::int32_t key = table.Order[row];
    if (key < 0 || static_cast<std::size_t>(key) >= table.Keys.size()) return outcome;
    table.Keys.erase(table.Keys.begin() + key);
    // The erase moved every later key down one index, so the old Order values no longer fit.
    RebuildOrder(table, keyNamesActive);
    outcome.Deleted = true;
    // Deleting row 5 gives 4; deleting row 0 gives 0, as -1 would mean no row.
    outcome.Row = row == 0 ? 0 : row - 1;
    return outcome;
}

}  // namespace korvat
