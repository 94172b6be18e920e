#include "document/text_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "document/byte_probe.h"
#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"

namespace korvat {

const char* const kNothingFoundMessage = "Ничего не найдено";
const char* const kNothingReplacedMessage = "Ничего не найдено.";

SearchedText::SearchedText(const TextSettings& settings) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string shown = DecodeForDisplay(one, settings);
        decode_[byte] =
            shown.empty() ? static_cast<unsigned char>(byte) : static_cast<unsigned char>(shown[0]);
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
#ifdef KORVAT_BYTE_PROBE_SSE2
    const ProbeCodes probe(codes, count);
    for (; at < end && size - at >= 16; at += 16) {
        if (const int mask = _mm_movemask_epi8(probe.In(LoadSixteen(data + at))); mask != 0)
            return std::min(
                end, at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))));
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

std::size_t SearchedText::NextCandidate(std::string_view stored, std::size_t from,
                                        std::size_t end) const {
    if (firstCodeCount_ == 1) {
        const void* hit = std::memchr(stored.data() + from, firstCodes_[0], end - from);
        return hit == nullptr
                   ? std::string_view::npos
                   : static_cast<std::size_t>(static_cast<const char*>(hit) - stored.data());
    }
    std::size_t at = from;
    if (firstCodeCount_ != kManyCodes)
        at = SkipToCandidate(stored.data(), from, end, stored.size(), firstCodes_.data(),
                             firstCodeCount_);
    for (; at < end; ++at)
        if (decode_[static_cast<unsigned char>(stored[at])] ==
            static_cast<unsigned char>(firstShown_))
            return at;
    return std::string_view::npos;
}

bool SearchedText::MatchesAt(std::string_view stored, std::size_t at,
                             std::string_view needle) const {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (decode_[static_cast<unsigned char>(stored[at + i])] !=
            static_cast<unsigned char>(needle[i]))
            return false;
    }
    return true;
}

std::size_t SearchedText::Find(std::string_view stored, std::string_view needle, std::size_t from) {
    if (identity_) return stored.find(needle, from);
    constexpr std::size_t npos = std::string_view::npos;
    if (from > stored.size()) return npos;
    if (needle.empty()) return from;
    if (needle.size() > stored.size() - from) return npos;
    // The needle's first character is shown by few stored bytes, mostly one:
    // find their places and decode only there.
    const auto shown = static_cast<unsigned char>(needle[0]);
    if (firstShown_ != shown) {
        firstShown_ = shown;
        firstCodeCount_ = CodesShowing(shown);
    }
    if (firstCodeCount_ == 0) return npos;
    const std::size_t end = stored.size() - needle.size() + 1;
    for (std::size_t at = NextCandidate(stored, from, end); at != npos;
         at = NextCandidate(stored, at + 1, end))
        if (MatchesAt(stored, at, needle)) return at;
    return npos;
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
    SortTableByName(table);
}

namespace {

// Replace All's rule, whatever the text's form: each occurrence that
// `next(from)` finds (npos: none left) from the end of the previous one on,
// left to right in one pass; `keep(from, to)` gives the part before it and
// `put()` the replacement, then `keep` the rest.
template <class Next, class Keep, class Put>
void ReplaceEach(std::size_t size, std::size_t findSize, Next next, Keep keep, Put put) {
    std::size_t from = 0;
    for (std::size_t at = next(from); at != std::string_view::npos; at = next(from)) {
        keep(from, at);
        put();
        from = at + findSize;
    }
    keep(from, size);
}

// Replace All of one entry: the stored text shown, replaced and stored
// again, in one pass over the stored bytes. Showing and storing each take
// one byte to one byte, so the parts between the occurrences go through one
// table (a stored byte shown and stored again) and the replacement is stored
// once for all entries.
class StoredReplacer {
  public:
    StoredReplacer(std::string_view find, std::string_view replacement,
                   const TextSettings& settings)
        : searched_(settings), find_(find), changes_(find != replacement) {
        const ByteTable stored = StoredBytesTable(StorageTable(settings));
        for (int byte = 0; byte < 256; ++byte)
            restored_[byte] = stored[searched_.Shown(static_cast<unsigned char>(byte))];
        EncodeForStorageInto(replacement_, replacement, StorageTable(settings));
    }

    // The new stored text, or nullopt when the shown text would stay as it
    // is: no occurrence, or a replacement equal to what it replaces (where
    // an occurrence is replaced by other bytes, the text changes there).
    std::optional<std::string_view> Replace(std::string_view stored) {
        if (!changes_) return std::nullopt;
        if (searched_.Find(stored, find_) == std::string_view::npos) return std::nullopt;
        result_.clear();
        ReplaceEach(
            stored.size(), find_.size(),
            [&](std::size_t from) { return searched_.Find(stored, find_, from); },
            [&](std::size_t from, std::size_t to) {
                const std::size_t at = result_.size();
                result_.resize(at + (to - from));
                for (std::size_t i = from; i < to; ++i)
                    result_[at + i - from] =
                        static_cast<char>(restored_[static_cast<unsigned char>(stored[i])]);
            },
            [&] { result_ += replacement_; });
        return result_;
    }

  private:
    SearchedText searched_;
    std::string_view find_;
    bool changes_;
    ByteTable restored_{};
    std::string replacement_;
    std::string result_;
};

}  // namespace

std::string ReplaceAllOccurrences(std::string_view text, std::string_view find,
                                  std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    ReplaceEach(
        text.size(), find.size(), [&](std::size_t from) { return text.find(find, from); },
        [&](std::size_t from, std::size_t to) { result.append(text.substr(from, to - from)); },
        [&] { result.append(replacement); });
    return result;
}

ReplaceRun ReplaceInTables(GxtDocument& doc, int firstTable, std::string_view find,
                           std::string_view replacement, const TextSettings& settings,
                           const std::function<void(const EntryRef&)>& onChanged) {
    ReplaceRun run;
    if (firstTable < 0 || find.empty()) return run;
    const std::size_t first = static_cast<std::size_t>(firstTable);
    if (first < doc.Tables.size()) run.TablesSearched = static_cast<int>(doc.Tables.size() - first);
    StoredReplacer replacer(find, replacement, settings);
    for (std::size_t t = first; t < doc.Tables.size(); ++t) {
        TTable& table = doc.Tables[t];
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const auto changed = replacer.Replace(table.Key(k).Text());
            if (!changed) continue;
            table.SetText(k, *changed);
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
