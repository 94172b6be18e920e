/*
 * Adds and deletes entries while keeping a table's keys and its display order in step. An add goes
 * through upper-casing, the name rule, hashing and a search for the hash in the document before
 * the table is touched, so a refusal leaves it as it was. The new entry is appended, moved to its
 * place by hash, and only then is Order rebuilt, since Order holds key indices that the move
 * changes.
 */
#include "document/entry_edit.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "document/CRC32u.h"
#include "document/display_rows.h"
#include "transcoding/cp1251.h"

namespace korvat {

const char* const kNameExistsMessage = "Такое Имя уже существует";
const char* const kDeleteQuestion = "Удалить выбранную строку?";
const char* const kCannotDeleteLastMessage = "Нельзя удвлять эту запись";

namespace {

bool DocumentHasHash(const GxtDocument& doc, std::uint32_t hash) {
    return std::any_of(doc.Tables.begin(), doc.Tables.end(), [hash](const TTable& table) {
        return std::any_of(table.Keys().begin(), table.Keys().end(),
                           [hash](const TGxtKey& key) { return key.Hash == hash; });
    });
}

// Where each entry comes from after the exchange sort by hash: the sort
// compares hashes alone, so sorting the entries' indices moves them alike.
std::vector<std::size_t> ExchangeSortedByHash(const std::vector<TGxtKey>& keys) {
    // Equal hashes can change places: hashes 5, 5, 3 give the indices 2, 1, 0, because the swap
    // that brings 3 forward sends the first 5 behind the second. A stable sort would give 2, 0, 1.
    std::vector<std::size_t> from(keys.size());
    std::iota(from.begin(), from.end(), 0);
    for (std::size_t i = 0; i + 1 < from.size(); ++i)
        for (std::size_t j = i + 1; j < from.size(); ++j)
            if (keys[from[i]].Hash > keys[from[j]].Hash) std::swap(from[i], from[j]);
    return from;
}

}  // namespace

void SortKeysByHashAfterAppend(TTable& table) {
    const std::vector<TGxtKey>& keys = table.Keys();
    if (keys.size() < 2) return;
    // The appended entry is left out of this test; adjacent_find returns `last` when no neighbours
    // before it are equal or descending.
    const auto last = keys.end() - 1;
    const bool strictlyAscending =
        std::adjacent_find(keys.begin(), last, [](const TGxtKey& a, const TGxtKey& b) {
            return a.Hash >= b.Hash;
        }) == last;
    if (!strictlyAscending) {
        table.ReorderKeys(ExchangeSortedByHash(keys));
        return;
    }
    // On a strictly ascending prefix the exchange sort moves the appended
    // entry behind every entry whose hash is not greater and shifts the rest
    // up one place, keeping their order.
    const auto place =
        std::upper_bound(keys.begin(), last, last->Hash,
                         [](std::uint32_t hash, const TGxtKey& key) { return hash < key.Hash; });
    std::vector<std::size_t> from(keys.size());
    std::iota(from.begin(), from.end(), 0);
    // With hashes 10, 20, 40 and 30 appended, `place` is at index 2 and the rotation turns 0, 1,
    // 2, 3 into 0, 1, 3, 2.
    std::rotate(from.begin() + (place - keys.begin()), from.end() - 1, from.end());
    table.ReorderKeys(from);
}

AddOutcome AddEntry(GxtDocument& doc, int table, std::string_view typed, bool gtasa,
                    bool keyNamesActive) {
    AddOutcome outcome;
    // Refused without a message, unlike the refusals below.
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
    target.AddKey(outcome.Hash, kNewEntryText, keyNamesActive ? outcome.Name : std::string());
    SortKeysByHashAfterAppend(target);
    RebuildOrder(target, keyNamesActive);
    outcome.Added = true;
    // The hash was in no table before the add, so the row found is the new entry's.
    outcome.Row = FirstRowWithHash(target, outcome.Hash);
    return outcome;
}

DeleteOutcome DeleteEntry(TTable& table, int row, bool keyNamesActive) {
    DeleteOutcome outcome;
    const int key = KeyAtRow(table, row);
    // No entry at that row: both flags stay false, which tells this case from the refusal of the
    // last entry.
    if (key < 0) return outcome;
    if (table.KeyCount() == 1) {
        outcome.RefusedLast = true;
        return outcome;
    }
    table.RemoveKey(static_cast<std::size_t>(key));
    RebuildOrder(table, keyNamesActive);
    outcome.Deleted = true;
    // Selects the row above the deleted one, so deleting row 5 gives 4. Row 0 stays 0 and still
    // exists, as a table's only entry is never deleted.
    outcome.Row = row == 0 ? 0 : row - 1;
    return outcome;
}

}  // namespace korvat
