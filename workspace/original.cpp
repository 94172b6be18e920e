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
    pairing.table_ = &document_.Tables[found->second];
    pairing.index_ = &indexes_[found->second];
    return pairing;
}

std::optional<std::string_view> Original::TablePairing::TextFor(std::uint32_t hash) const {
    if (table_ == nullptr) return std::nullopt;
    const std::size_t* key = index_->FirstEntry(hash);
    if (key == nullptr) return std::nullopt;
    return table_->Key(*key).Text();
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

std::vector<EntryMark> Original::Marks(const TTable& translation) const {
    const TablePairing pairing = Pair(TableName(translation));
    std::vector<EntryMark> marks;
    marks.reserve(translation.Order.size());
    for (const std::int32_t key : translation.Order) {
        if (key < 0 || key >= translation.KeyCount()) {
            marks.push_back(EntryMark::None);
            continue;
        }
        const KeyView entry = translation.Key(static_cast<std::size_t>(key));
        marks.push_back(MarkOf(entry.Text(), pairing.TextFor(entry.Hash())));
    }
    return marks;
}

Progress Original::ProgressOf(const TTable& translation) const {
    const TablePairing pairing = Pair(TableName(translation));
    Progress progress;
    progress.Total = translation.Keys.size();
    for (std::size_t k = 0; k < translation.Keys.size(); ++k) {
        const KeyView entry = translation.Key(k);
        const auto original = pairing.TextFor(entry.Hash());
        if (!original || !IsUntranslated(entry.Text(), *original)) ++progress.Translated;
    }
    return progress;
}

}  // namespace korvat
