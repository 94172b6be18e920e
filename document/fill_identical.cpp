/*
 * Plans fills for entries still equal to their original by borrowing the translation that other
 * entries give the same original text. The first pass pairs the translation's entries with the
 * original's and records each as a given text or as untranslated; the second looks the
 * untranslated ones up and lists the outcome. Two passes are needed because the entry that
 * supplies a text may stand after the one that takes it. The lookups hold views, so neither
 * document may change while the plan is made.
 */
#include "document/fill_identical.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "document/translation_check.h"

namespace korvat {

namespace {

// What the translated entries give for one original text.
struct Given {
    std::string_view Text;
    bool Ambiguous = false;
};

template <typename Visit>
void ForEachPairedEntry(const GxtDocument& translation, const GxtView& original, Visit visit) {
    for (std::size_t t = 0; t < translation.Tables.size(); ++t) {
        const TTable& table = translation.Tables[t];
        const GxtViewTable* paired = original.TableNamed(TableName(table));
        if (paired == nullptr) continue;
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            // Entries that share a hash within a table are paired with the same key of the
            // original. An entry whose hash the original lacks is passed by, as is a whole table
            // without a namesake.
            const std::optional<std::size_t> key = paired->FirstKey(table.Keys()[k].Hash);
            if (key) visit(t, k, table.Key(k).Text(), paired->Text(*key));
        }
    }
}

std::vector<std::size_t> ByHash(const TTable& table) {
    std::vector<std::size_t> keys(table.Keys().size());
    std::iota(keys.begin(), keys.end(), std::size_t{0});
    // Sorts indices rather than keys, so the table itself keeps its order; the stable sort leaves
    // equal hashes in key order.
    std::stable_sort(keys.begin(), keys.end(), [&](std::size_t a, std::size_t b) {
        return table.Keys()[a].Hash < table.Keys()[b].Hash;
    });
    return keys;
}

}  // namespace

std::vector<FillItem> PlanFillIdentical(const GxtDocument& translation, const GxtView& original,
                                        const StateOfEntry& stateOf) {
    std::unordered_map<std::string_view, Given> given;
    // Untranslated entries: for each table, its keys and their original text.
    std::vector<std::unordered_map<std::size_t, std::string_view>> untranslated(
        translation.Tables.size());
    ForEachPairedEntry(
        translation, original,
        [&](std::size_t t, std::size_t k, std::string_view text, std::string_view source) {
            if (text != source) {
                // The first differing text is kept and later ones are compared with it: "Да",
                // "Да", "Ага" for one original set Ambiguous at the third, and nothing clears it
                // again.
                auto [it, added] = given.try_emplace(source, Given{text});
                if (!added && it->second.Text != text) it->second.Ambiguous = true;
            } else if (IsUntranslatedUnchanged(text, stateOf ? stateOf(t, k) : EntryState::None)) {
                untranslated[t].emplace(k, source);
            }
        });
    std::vector<FillItem> items;
    for (std::size_t t = 0; t < translation.Tables.size(); ++t) {
        if (untranslated[t].empty()) continue;
        for (const std::size_t k : ByHash(translation.Tables[t])) {
            const auto entry = untranslated[t].find(k);
            if (entry == untranslated[t].end()) continue;
            const auto source = given.find(entry->second);
            if (source == given.end()) continue;
            FillItem item;
            item.Entry = {static_cast<int>(t), static_cast<int>(k)};
            item.Filled = !source->second.Ambiguous;
            if (item.Filled) item.Text = std::string(source->second.Text);
            items.push_back(std::move(item));
        }
    }
    return items;
}

std::string FillReport(const std::vector<FillItem>& items) {
    const auto filled =
        std::count_if(items.begin(), items.end(), [](const FillItem& item) { return item.Filled; });
    // The size is made signed to match the count, so the subtraction does not mix signed and
    // unsigned.
    return std::to_string(filled) + " filled, " +
           std::to_string(static_cast<std::ptrdiff_t>(items.size()) - filled) + " ambiguous";
}

}  // namespace korvat
