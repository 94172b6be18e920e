#include "document/text_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KORVAT_SEARCH_SSE2 1
#endif

#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"

namespace korvat {

const char* const kNothingFoundMessage = "Ничего не найдено";
const char* const kNothingReplacedMessage = "Ничего не найдено.";

SearchedText::SearchedText(const TextSettings& settings) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string shown = DecodeForDisplay(one, settings);
        decode_[byte] = shown.empty() ? static_cast<unsigned char>(byte)
                                      : static_cast<unsigned char>(shown[0]);
        if (decode_[byte] != byte) identity_ = false;
    }
}

std::string_view SearchedText::operator()(std::string_view stored) {
    if (identity_) return stored;
    buffer_.resize(stored.size());
    std::transform(stored.begin(), stored.end(), buffer_.begin(), [this](char c) {
        return static_cast<char>(decode_[static_cast<unsigned char>(c)]);
    });
    return buffer_;
}

int SearchedText::CodesShowing(unsigned char shown) {
    int count = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (decode_[byte] != shown) continue;
        if (count == static_cast<int>(firstCodes_.size())) return kManyCodes;
        firstCodes_[count++] = static_cast<unsigned char>(byte);
    }
    return count;
}

namespace {

// A place in [from, end] before which no place from `from` on holds one of
// the `count` (1 to 4) codes: the first that does, or where scanning whole
// blocks of 16 bytes stopped. Blocks look past `end` but never past `size`.
std::size_t SkipToCandidate(const char* data, std::size_t from, std::size_t end, std::size_t size,
                            const unsigned char* codes, int count) {
    std::size_t at = from;
#ifdef KORVAT_SEARCH_SSE2
    // The last code fills the places of those missing.
    const auto code = [&](int i) { return _mm_set1_epi8(static_cast<char>(codes[std::min(i, count - 1)])); };
    const __m128i c0 = code(0), c1 = code(1), c2 = code(2), c3 = code(3);
    for (; at < end && size - at >= 16; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c0), _mm_cmpeq_epi8(v, c1)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, c2), _mm_cmpeq_epi8(v, c3)));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0)
            return std::min(end, at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))));
    }
#else
    (void)data;
    (void)size;
    (void)codes;
    (void)count;
#endif
    return std::min(at, end);
}

}  // namespace

std::size_t SearchedText::NextCandidate(std::string_view stored, std::size_t from, std::size_t end) const {
    if (firstCodeCount_ == 1) {
        const void* hit = std::memchr(stored.data() + from, firstCodes_[0], end - from);
        return hit == nullptr ? std::string_view::npos
                              : static_cast<std::size_t>(static_cast<const char*>(hit) - stored.data());
    }
    std::size_t at = from;
    if (firstCodeCount_ != kManyCodes)
        at = SkipToCandidate(stored.data(), from, end, stored.size(), firstCodes_.data(), firstCodeCount_);
    for (; at < end; ++at)
        if (decode_[static_cast<unsigned char>(stored[at])] == static_cast<unsigned char>(firstShown_)) return at;
    return std::string_view::npos;
}

bool SearchedText::MatchesAt(std::string_view stored, std::size_t at, std::string_view needle) const {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (decode_[static_cast<unsigned char>(stored[at + i])] != static_cast<unsigned char>(needle[i]))
            return false;
    }
    return true;
}

bool SearchedText::Contains(std::string_view stored, std::string_view needle) {
    if (identity_) return stored.find(needle) != std::string_view::npos;
    if (needle.empty()) return true;
    if (needle.size() > stored.size()) return false;
    // The needle's first character is shown by few stored bytes, mostly one:
    // find their places and decode only there.
    const auto shown = static_cast<unsigned char>(needle[0]);
    if (firstShown_ != shown) {
        firstShown_ = shown;
        firstCodeCount_ = CodesShowing(shown);
    }
    if (firstCodeCount_ == 0) return false;
    const std::size_t end = stored.size() - needle.size() + 1;
    for (std::size_t at = NextCandidate(stored, 0, end); at != std::string_view::npos;
         at = NextCandidate(stored, at + 1, end))
        if (MatchesAt(stored, at, needle)) return true;
    return false;
}

std::string FindNameKey(std::string_view typed, bool gtasa) {
    const std::string cased = gtasa ? Cp1251UpperCase(typed) : std::string(typed);
    return std::string(TrimBlanks(cased));
}

std::optional<EntryRef> FindKeyByHash(const GxtDocument& doc, std::uint32_t hash) {
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        const auto& keys = doc.Tables[t].Keys;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (keys[k].Hash == hash) return EntryRef{static_cast<int>(t), static_cast<int>(k)};
    }
    return std::nullopt;
}

void LearnKeyName(TTable& table, int key, std::string_view name) {
    table.SetName(static_cast<std::size_t>(key), name);
    SortTableByName(table);
}

std::optional<StringHit> FindString(const GxtDocument& doc, int firstTable, int resumeIndex,
                                    std::string_view needle, const TextSettings& settings) {
    if (needle.empty() || firstTable < 0) return std::nullopt;
    SearchedText searched(settings);
    std::size_t start = static_cast<std::size_t>(std::max(resumeIndex, 0));
    for (std::size_t t = firstTable; t < doc.Tables.size(); ++t, start = 0) {
        const TTable& table = doc.Tables[t];
        for (std::size_t k = start; k < table.Keys.size(); ++k) {
            if (!searched.Contains(table.Key(k).Text(), needle)) continue;
            const EntryRef hit{static_cast<int>(t), static_cast<int>(k)};
            return StringHit{hit, hit.Key + 1};
        }
    }
    return std::nullopt;
}

std::string ReplaceAllOccurrences(std::string_view text, std::string_view find,
                                  std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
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
    if (first < doc.Tables.size()) run.TablesSearched = static_cast<int>(doc.Tables.size() - first);
    SearchedText searched(settings);
    for (std::size_t t = first; t < doc.Tables.size(); ++t) {
        TTable& table = doc.Tables[t];
        for (std::size_t k = 0; k < table.Keys.size(); ++k) {
            const std::string_view text = table.Key(k).Text();
            if (!searched.Contains(text, find)) continue;
            const std::string_view shown = searched(text);
            const std::string changed = ReplaceAllOccurrences(shown, find, replacement);
            if (changed == shown) continue;
            table.SetText(k, EncodeForStorage(changed, settings));
            run.Changed.push_back({static_cast<int>(t), static_cast<int>(k)});
            if (onChanged) onChanged(run.Changed.back());
        }
    }
    CompactStoresIfWasteful(doc);
    return run;
}

std::string ReplaceReport(const ReplaceRun& run) {
    if (run.Changed.empty()) return kNothingReplacedMessage;
    return "Произведена замена в " + std::to_string(run.Changed.size()) + "-ти строках " +
           std::to_string(run.TablesSearched) + "-ти таблиц ";
}

}  // namespace korvat
