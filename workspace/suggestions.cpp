#include "workspace/suggestions.h"

#include <algorithm>
#include <unordered_map>

#include "transcoding/text_rule.h"

namespace korvat {

namespace {

// An entry of the hash: tables are normally kept in hash order, where a
// binary search finds it; otherwise every entry is looked at.
int KeyWithHash(const TTable& table, std::uint32_t hash) {
    const auto& keys = table.Keys();
    const auto byHash = [](const TGxtKey& key, std::uint32_t h) { return key.Hash < h; };
    auto at = std::lower_bound(keys.begin(), keys.end(), hash, byHash);
    if (at == keys.end() || at->Hash != hash)
        at = std::find_if(keys.begin(), keys.end(),
                          [&](const TGxtKey& k) { return k.Hash == hash; });
    return at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
}

}  // namespace

std::vector<Suggestion> SuggestionsFor(const Workspace& work, int tableRow, int entryRow) {
    std::vector<Suggestion> suggestions;
    const Original* source = work.Source();
    const TTable* table = work.TableAt(tableRow);
    const int key = work.KeyAt(tableRow, entryRow);
    if (source == nullptr || key < 0) return suggestions;
    const std::string tableName = TableName(*table);
    const std::uint32_t hash = table->Keys()[static_cast<std::size_t>(key)].Hash;
    const auto english = source->TextFor(tableName, hash);
    if (!english) return suggestions;

    const auto& tables = work.Document().Tables;
    std::unordered_map<std::string, std::size_t> byName;  // the first table of each name
    for (std::size_t t = 0; t < tables.size(); ++t) byName.try_emplace(TableName(tables[t]), t);
    const TextSettings settings = work.CurrentTextSettings();
    const auto& originalTables = source->View().Tables();
    for (const MemoryMatch& match : source->Memory().Similar(*english)) {
        for (const OriginalEntry& entry : *match.Entries) {
            const GxtViewTable& from = originalTables[entry.Table];
            const std::uint32_t fromHash = from.Hash(entry.Key);
            if (fromHash == hash && from.Name() == tableName) continue;  // the chosen entry
            const auto paired = byName.find(from.Name());
            if (paired == byName.end()) continue;
            const TTable& translated = tables[paired->second];
            const int k = KeyWithHash(translated, fromHash);
            if (k < 0) continue;
            const KeyView given = translated.Key(static_cast<std::size_t>(k));
            if (given.Text() == from.Text(entry.Key)) continue;  // not translated yet
            std::string text = DecodeForDisplay(given.Text(), settings);
            if (std::any_of(suggestions.begin(), suggestions.end(),
                            [&](const Suggestion& s) { return s.Text == text; }))
                continue;
            suggestions.push_back({match.Percent, from.Name(), given.Name(), std::move(text)});
            if (suggestions.size() == kMaxSuggestions) return suggestions;
        }
    }
    return suggestions;
}

}  // namespace korvat
