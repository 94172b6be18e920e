#include "workspace/original.h"

namespace korvat {

Original::Original(std::filesystem::path file, GxtDocument document)
    : file_(std::move(file)), document_(std::move(document)) {
    indexes_.reserve(document_.Tables.size());
    for (std::size_t t = 0; t < document_.Tables.size(); ++t) {
        table_by_name_.emplace(TableName(document_.Tables[t]), t);
        indexes_.emplace_back(document_.Tables[t]);
    }
}

Original::TablePairing Original::Pair(std::string_view tableName) const {
    TablePairing pairing;
    const auto found = table_by_name_.find(std::string(tableName));
    if (found == table_by_name_.end()) return pairing;
    pairing.Table = &document_.Tables[found->second];
    pairing.Index = &indexes_[found->second];
    return pairing;
}

std::optional<std::string_view> Original::TablePairing::TextFor(std::uint32_t hash) const {
    if (Table == nullptr) return std::nullopt;
    const std::size_t* key = Index->FirstEntry(hash);
    if (key == nullptr) return std::nullopt;
    return Table->Key(*key).Text();
}

std::optional<std::string_view> Original::TextFor(std::string_view tableName, std::uint32_t hash) const {
    return Pair(tableName).TextFor(hash);
}

EntryMark MarkOf(std::string_view translation, std::optional<std::string_view> original) {
    if (!original) return EntryMark::NotInOriginal;
    switch (CheckEntry(translation, *original)) {
    case EntryCheck::Fine: return EntryMark::None;
    case EntryCheck::Untranslated: return EntryMark::Untranslated;
    case EntryCheck::Unbalanced:
    case EntryCheck::Tokens: return EntryMark::Tokens;
    }
    return EntryMark::None;
}

// Visits every entry of the translation in key order with the original's
// text for it. Tables are normally in hash order on both sides, so the
// original's entries are walked alongside instead of searched for each.
template <typename Visit>
void ForEachPaired(const Original::TablePairing& pairing, const TTable& translation, Visit visit) {
    const auto* entries = pairing.Index ? &pairing.Index->Entries() : nullptr;
    std::size_t at = 0;
    std::uint32_t previous = 0;
    for (std::size_t k = 0; k < translation.Keys.size(); ++k) {
        const std::uint32_t hash = translation.Keys[k].Hash;
        std::optional<std::string_view> text;
        if (entries != nullptr) {
            if (hash < previous) {
                text = pairing.TextFor(hash);  // out of hash order: searched
            } else {
                while (at < entries->size() && (*entries)[at].first < hash) ++at;
                if (at < entries->size() && (*entries)[at].first == hash)
                    text = pairing.Table->Key((*entries)[at].second).Text();
                previous = hash;
            }
        }
        visit(k, text);
    }
}

std::vector<EntryMark> Original::Marks(const TTable& translation) const {
    const TablePairing pairing = Pair(TableName(translation));
    std::vector<EntryMark> byKey(translation.Keys.size());
    ForEachPaired(pairing, translation,
                  [&](std::size_t k, std::optional<std::string_view> original) {
                      byKey[k] = MarkOf(translation.Key(k).Text(), original);
                  });
    std::vector<EntryMark> marks;
    marks.reserve(translation.Order.size());
    for (const std::int32_t key : translation.Order)
        marks.push_back(key >= 0 && static_cast<std::size_t>(key) < byKey.size() ? byKey[key] : EntryMark::None);
    return marks;
}

Progress Original::ProgressOf(const TTable& translation) const {
    const TablePairing pairing = Pair(TableName(translation));
    Progress progress;
    progress.Total = translation.Keys.size();
    ForEachPaired(pairing, translation,
                  [&](std::size_t k, std::optional<std::string_view> original) {
                      if (!original || !IsUntranslated(translation.Key(k).Text(), *original)) ++progress.Translated;
                  });
    return progress;
}

}  // namespace korvat
