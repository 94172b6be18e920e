/*
 * Searches and replaces across a document's tables in the form texts are shown in, and finds or
 * names keys. ReplaceInTables decodes each stored text through SearchedText, replaces in the
 * decoded form and encodes the result back for storage. The ReplaceRun it returns is what
 * ReplaceReport turns into a message.
 */
#include "document/text_search.h"

#include <algorithm>

#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"

namespace korvat {

const char* const kNothingFoundMessage = "Ничего не найдено";
const char* const kNothingReplacedMessage = "Ничего не найдено.";

// Decodes each of the 256 byte values once, so that later texts need only a table lookup per byte.
// A byte that decodes to nothing stands for itself, which keeps the decoded text as long as the
// stored one.
SearchedText::SearchedText(const TextSettings& settings) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string shown = DecodeForDisplay(one, settings);
        decode_[byte] =
            shown.empty() ? static_cast<unsigned char>(byte) : static_cast<unsigned char>(shown[0]);
        if (decode_[byte] != byte) identity_ = false;
    }
}

// The view is either `stored` itself or `buffer_`, which the next call overwrites; use it before
// decoding another text.
std::string_view SearchedText::operator()(std::string_view stored) {
    if (identity_) return stored;
    buffer_.resize(stored.size());
    std::transform(stored.begin(), stored.end(), buffer_.begin(), [this](char c) {
        return static_cast<char>(decode_[static_cast<unsigned char>(c)]);
    });
    return buffer_;
}

std::string FindNameKey(std::string_view typed, bool gtasa) {
    const std::string cased = gtasa ? Cp1251UpperCase(typed) : std::string(typed);
    return std::string(TrimBlanks(cased));
}

std::optional<EntryRef> FindKeyByHash(const GxtDocument& doc, std::uint32_t hash) {
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        const auto& keys = doc.Tables[t].Keys();
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k].Hash == hash) return EntryRef{static_cast<int>(t), static_cast<int>(k)};
    }
    return std::nullopt;
}

void LearnKeyName(TTable& table, int key, std::string_view name) {
    table.SetName(static_cast<std::size_t>(key), name);
    // Sorting may move keys, so a key index taken before this call may stand for another entry
    // after it.
    SortTableByName(table);
}

std::string ReplaceAllOccurrences(std::string_view text, std::string_view find,
                                  std::string_view replacement) {
    // An empty `find` would match at `from` again and again without moving on.
    if (find.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, from)) {
        result.append(text.substr(from, at - from)).append(replacement);
        // Continues after the occurrence in the source text, so replacements are not searched
        // again: "aa" to "a" turns "aaa" into "aa".
        from = at + find.size();
    }
    result.append(text.substr(from));
    return result;
}

ReplaceRun ReplaceInTables(GxtDocument& doc, int firstTable, std::string_view find,
                           std::string_view replacement, const TextSettings& settings,
                           const std::function<void(const EntryRef&)>& onChanged) {
    ReplaceRun run;
    if (firstTable < 0 || find.empty()) return run;
    const std::size_t first = static_cast<std::size_t>(firstTable);
    // Counts every table from the first one on, whether or not anything in it changes.
    if (first < doc.Tables.size()) run.TablesSearched = static_cast<int>(doc.Tables.size() - first);
    SearchedText searched(settings);
    for (std::size_t t = first; t < doc.Tables.size(); ++t) {
        TTable& table = doc.Tables[t];
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string_view shown = searched(table.Key(k).Text());
            if (shown.find(find) == std::string_view::npos) continue;
            const std::string replaced = ReplaceAllOccurrences(shown, find, replacement);
            if (replaced == shown) continue;  // the replacement equals what it replaces
            // `shown` may be a view of the stored text itself, so it must not be read after this
            // call; `replaced` is a separate string.
            table.SetText(k, EncodeForStorage(replaced, settings));
            run.Changed.push_back({static_cast<int>(t), static_cast<int>(k)});
            // Called once the new text is set. The reference is good only during the call, since a
            // later push_back may move the elements.
            if (onChanged) onChanged(run.Changed.back());
        }
    }
    // Left until after the loop, when no view of a stored text is in use.
    CompactStoresIfWasteful(doc);
    return run;
}

std::string ReplaceReport(const ReplaceRun& run) {
    if (run.Changed.empty()) return kNothingReplacedMessage;
    // The first number counts changed entries, not occurrences: a text with three replacements
    // adds one.
    return "Произведена замена в " + std::to_string(run.Changed.size()) + "-ти строках " +
           std::to_string(run.TablesSearched) + "-ти таблиц ";
}

}  // namespace korvat
