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

// Gathers suggestions from the original's entries, each translation once.
class Gathered {
  public:
    Gathered(const Workspace& work, std::string tableName, std::uint32_t hash)
        : work_(work),
          settings_(work.CurrentTextSettings()),
          table_name_(std::move(tableName)),
          hash_(hash) {}

    // The translation of the original's entry, unless it is the chosen entry
    // or untranslated or given already; true once there are enough.
    bool Add(const GxtViewTable& from, std::size_t key, int percent) {
        const std::uint32_t hash = from.Hash(key);
        if (hash == hash_ && from.Name() == table_name_) return false;  // the chosen entry
        const TTable* paired = TableNamed(from.Name());
        if (paired == nullptr) return false;
        const TTable& translated = *paired;
        const int k = KeyWithHash(translated, hash);
        if (k < 0) return false;
        const KeyView given = translated.Key(static_cast<std::size_t>(k));
        if (given.Text() == from.Text(key)) return false;  // not translated yet
        std::string text = DecodeForDisplay(given.Text(), settings_);
        const bool known = std::any_of(suggestions_.begin(), suggestions_.end(),
                                       [&](const Suggestion& s) { return s.Text == text; });
        if (!known) suggestions_.push_back({percent, from.Name(), given.Name(), std::move(text)});
        return suggestions_.size() == kMaxSuggestions;
    }

    std::vector<Suggestion> Take() { return std::move(suggestions_); }

  private:
    // The translation's first table so named; each name is looked for once,
    // since the similar texts mostly stand in few tables.
    const TTable* TableNamed(const std::string& name) {
        const auto [known, added] = by_name_.try_emplace(name, nullptr);
        if (added) {
            for (const TTable& table : work_.Document().Tables)
                if (TableName(table) == name) {
                    known->second = &table;
                    break;
                }
        }
        return known->second;
    }

    const Workspace& work_;
    TextSettings settings_;
    std::string table_name_;
    std::uint32_t hash_;
    std::unordered_map<std::string, const TTable*> by_name_;
    std::vector<Suggestion> suggestions_;
};

}  // namespace

std::vector<Suggestion> SuggestionsFor(const Workspace& work, int tableRow, int entryRow) {
    const Original* source = work.Source();
    const TTable* table = work.TableAt(tableRow);
    const int key = work.KeyAt(tableRow, entryRow);
    if (source == nullptr || key < 0) return {};
    const std::string tableName = TableName(*table);
    const std::uint32_t hash = table->Keys()[static_cast<std::size_t>(key)].Hash;
    const auto english = source->TextFor(tableName, hash);
    if (!english) return {};
    const MemoryIndex* memory = source->Memory();
    if (memory == nullptr) return {};  // it could not be built
    Gathered gathered(work, tableName, hash);
    const auto& originalTables = source->View().Tables();
    for (const MemoryMatch& match : memory->Similar(*english))
        for (const OriginalEntry& entry : match.Entries)
            if (gathered.Add(originalTables[entry.Table], entry.Key, match.Percent))
                return gathered.Take();
    return gathered.Take();
}

}  // namespace korvat
