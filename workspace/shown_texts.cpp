/*
 * Turns entries' stored texts into shown ones, each side through its own SearchedText, since the
 * original may be decoded differently from the translation.
 */
#include "workspace/shown_texts.h"

namespace korvat {

namespace {

TextSettings OriginalSettings(const Workspace& work) {
    TextSettings settings = work.CurrentTextSettings();
    settings.Usedecoding = work.DecodeOriginal();
    return settings;
}

}  // namespace

ShownTexts::ShownTexts(const Workspace& work)
    : work_(work), translation_(work.CurrentTextSettings()), original_(OriginalSettings(work)) {}

std::string_view ShownTexts::Translation(std::size_t table, std::size_t key) {
    return translation_(work_.Document().Tables[table].Key(key).Text());
}

std::optional<std::string_view> ShownTexts::Original(std::size_t table, std::size_t key) {
    const korvat::Original* source = work_.Source();
    if (source == nullptr) return std::nullopt;
    const TTable& translation = work_.Document().Tables[table];
    // Pairing is done once per run of calls for one table; the initial index, the largest size_t,
    // matches none, so the first call pairs. Only the index is compared, so a changed document or
    // original needs a new object.
    if (table != paired_table_) {
        pairing_ = source->Pair(TableName(translation));
        paired_table_ = table;
    }
    const auto text = pairing_.TextFor(translation.Keys()[key].Hash);
    if (!text) return std::nullopt;
    return original_(*text);
}

}  // namespace korvat
