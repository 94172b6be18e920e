/*
 * Works out what a command did to a document by comparing the state before with the state after,
 * and expresses it as a Change. TextCapture is made before the command runs, and ChangedTexts then
 * lists the texts that differ; AddedEntryChange does the same for a command that adds one entry.
 * Either throws std::logic_error when the difference is of another kind than the command allows.
 */
#include "workspace/text_capture.h"

#include <array>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvat {
namespace {

// The returned view points into the store, so it is valid only as long as the store lives.
std::string_view TextIn(const std::shared_ptr<GxtStore>& store, const TGxtKey& key) {
    if (key.TextLength == 0) return {};
    return store->Slice(key.TextStart, key.TextLength);
}

using RecordBytes = std::array<std::uint32_t, 4>;

RecordBytes BytesOf(const TGxtKey& key) {
    return {key.Hash, key.TextStart, key.TextLength, key.NameRef};
}

}  // namespace

TextCapture::TextCapture(const GxtDocument& doc) {
    tables_.reserve(doc.Tables.size());
    for (const TTable& table : doc.Tables) tables_.push_back({table.Keys(), table.Store()});
}

Change TextCapture::ChangedTexts(const GxtDocument& doc) const {
    if (doc.Tables.size() != tables_.size())
        throw std::logic_error("a command that changes texts added or removed tables");
    Change change;
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const TableBefore& before = tables_[t];
        const TTable& table = doc.Tables[t];
        if (table.Keys().size() != before.Keys.size())
            throw std::logic_error("a command that changes texts added or removed entries");
        // Positions are comparable only within one store: the same start and length in another
        // store may be other text. Skipping equal positions relies on a store's bytes staying as
        // they are.
        const bool sameStore = table.Store() == before.Store;
        for (std::size_t k = 0; k < before.Keys.size(); ++k) {
            const TGxtKey& was = before.Keys[k];
            const TGxtKey& now = table.Keys()[k];
            if (now.Hash != was.Hash)
                throw std::logic_error("a command that changes texts moved entries");
            if (sameStore && now.TextStart == was.TextStart && now.TextLength == was.TextLength)
                continue;
            const std::string_view old = TextIn(before.Store, was);
            const std::string_view text = TextIn(table.Store(), now);
            // A text stored again at a new position with the same bytes is no edit.
            if (old == text) continue;
            change.Edits.emplace_back(TextEdit{static_cast<int>(t), static_cast<int>(k),
                                               std::string(old), std::string(text)});
        }
    }
    return change;
}

Change AddedEntryChange(int table, const std::vector<TGxtKey>& before, const TTable& after) {
    const std::vector<TGxtKey>& keys = after.Keys();
    if (keys.size() != before.size() + 1)
        throw std::logic_error("an add changed the number of entries by other than one");
    // Where each entry came from: the entries before by their records (equal
    // records are interchangeable), the new one as the last.
    std::map<RecordBytes, std::vector<std::uint32_t>> placesOf;
    // Filled from the back so that pop_back hands out the lowest place first. Equal records at 2
    // and 5 are stored as 5, 2 and matched as 2, then 5, which keeps them in order and avoids a
    // needless reorder.
    for (std::size_t k = before.size(); k-- > 0;)
        placesOf[BytesOf(before[k])].push_back(static_cast<std::uint32_t>(k));
    const auto appended = static_cast<std::uint32_t>(before.size());
    std::vector<std::uint32_t> from(keys.size(), appended);
    // keys.size() stands for "not found yet", as it is no valid index.
    std::size_t added = keys.size();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto found = placesOf.find(BytesOf(keys[k]));
        if (found == placesOf.end() || found->second.empty()) {
            // A second record without a counterpart means that an existing entry was altered too.
            if (added != keys.size()) throw std::logic_error("an add changed other entries");
            added = k;
            continue;
        }
        from[k] = found->second.back();
        found->second.pop_back();
    }
    if (added == keys.size()) throw std::logic_error("an add left no new entry");
    Change change;
    EntryImage entry = ImageOf(after, added);
    // The order a plain insertion would give. With three entries before and the new one at index
    // 1, it is 0, 3, 1, 2, where 3 is the new entry.
    std::vector<std::uint32_t> inPlace(keys.size());
    std::iota(inPlace.begin(), inPlace.begin() + static_cast<std::ptrdiff_t>(added), 0);
    inPlace[added] = appended;
    std::iota(inPlace.begin() + static_cast<std::ptrdiff_t>(added) + 1, inPlace.end(),
              static_cast<std::uint32_t>(added));
    if (from == inPlace) {
        change.InsertEntry(table, static_cast<int>(added), std::move(entry));
    } else {
        // The order changed as well: A, B, C becoming C, N, A, B gives `from` = 2, 3, 0, 1. Those
        // numbers count the new entry as the last, so it must be appended before the reorder.
        change.InsertEntry(table, static_cast<int>(appended), std::move(entry));
        change.ReorderKeys(table, std::move(from));
    }
    return change;
}

}  // namespace korvat
