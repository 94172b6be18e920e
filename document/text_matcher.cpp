/*
 * Finds and replaces a needle in Windows-1251 texts, either by plain comparison or by a regular
 * expression. The constructor prepares one of the two: a 256-byte folding table with a folded
 * needle, or a compiled pattern. Find, FindAll and ReplaceAll all go through Hits, which picks
 * PlainHits or RegexHits and gets spans in bytes of the caller's text. Searching reuses the member
 * buffers, so one matcher must not be used by two threads at once.
 */
#include "document/text_matcher.h"

#include <algorithm>

#include "search/regex.h"
#include "transcoding/cp1251.h"
#include "transcoding/lookalikes.h"
#include "transcoding/utf8.h"

namespace korvat {

FindOptions FilterOptions() {
    FindOptions options;
    options.IgnoreCase = true;
    options.FoldLookalikes = true;
    return options;
}

bool IsWordByte(unsigned char byte) {
    if (byte == '_' || (byte >= '0' && byte <= '9')) return true;
    if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return true;
    const char32_t code = Cp1251ToUnicode(byte);
    // The Cyrillic block of Unicode, which takes in code page letters outside the Russian alphabet
    // too.
    return code >= U'\u0400' && code <= U'\u04FF';
}

namespace {

unsigned char LatinSide(unsigned char byte) { return LatinLookalikeOfByte(byte).value_or(byte); }

std::string FoldedToLatin(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(LatinSide(static_cast<unsigned char>(c)));
    return folded;
}

// An edge is bad only when word bytes stand on both sides of it. "cat" fails in "cats", where "t"
// meets "s", but passes in "cat-s". A needle that begins or ends with punctuation passes on that
// side whatever stands next to it.
bool AtWordEdges(std::string_view text, std::size_t start, std::size_t length) {
    const auto word = [&](std::size_t at) {
        return IsWordByte(static_cast<unsigned char>(text[at]));
    };
    if (start > 0 && word(start - 1) && word(start)) return false;
    const std::size_t end = start + length;
    return !(end < text.size() && end > 0 && word(end - 1) && word(end));
}

}  // namespace

TextMatcher::TextMatcher(std::string_view needle, const FindOptions& options) : options_(options) {
    if (options.RegularExpression) {
        const std::string pattern =
            options.FoldLookalikes ? FoldedToLatin(needle) : std::string(needle);
        // `regex_` stays null here, which Valid reports as false while Error stays empty.
        if (needle.empty()) return;
        regex_ = std::make_unique<Regex>(Cp1251ToUtf8(pattern),
                                         RegexOptions{options.IgnoreCase, options.WholeWords});
        if (!regex_->Valid()) error_ = regex_->Error();
        return;
    }
    const auto& upper = Cp1251UpperTable();
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<unsigned char>(b);
        // Case goes first, so with both options on the look-alike step sees upper-case letters.
        // The text and the needle go through the same finished table, which keeps them comparable.
        if (options.IgnoreCase) byte = upper[byte];
        if (options.FoldLookalikes) byte = FoldLookalikeByte(byte);
        fold_[static_cast<std::size_t>(b)] = byte;
        if (byte != b) identity_ = false;
    }
    // Needs the whole table and `identity_` settled. The copy matters: Folded may return a view of
    // `folded_`, which the next search overwrites.
    needle_ = std::string(Folded(needle));
}

// Defined here, where Regex is a complete type, as unique_ptr needs it to destroy one; the header
// only declares the class.
TextMatcher::~TextMatcher() = default;
TextMatcher::TextMatcher(TextMatcher&&) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&&) noexcept = default;

bool TextMatcher::Valid() const {
    if (options_.RegularExpression) return regex_ != nullptr && regex_->Valid();
    return !needle_.empty();
}

// Returns either `text` itself or a view of `folded_` that holds until the next call. One byte
// folds to one byte, so offsets in the result are offsets in `text`.
std::string_view TextMatcher::Folded(std::string_view text) {
    if (identity_) return text;
    folded_.resize(text.size());
    std::transform(text.begin(), text.end(), folded_.begin(), [this](char c) {
        return static_cast<char>(fold_[static_cast<unsigned char>(c)]);
    });
    return folded_;
}

void TextMatcher::PlainHits(std::string_view text, std::size_t from, bool firstOnly,
                            std::vector<Hit>& hits) {
    const std::string_view haystack = Folded(text);
    std::size_t at = haystack.find(needle_, from);
    while (at != std::string_view::npos) {
        if (!options_.WholeWords || AtWordEdges(haystack, at, needle_.size())) {
            hits.push_back({{at, needle_.size()}, {}});
            if (firstOnly) return;
            at = haystack.find(needle_, at + needle_.size());
        } else {
            // A rejected occurrence may overlap a good one, so the search moves on by a single
            // byte. For the whole word "a-a" in "xa-a-a", the occurrence at 1 fails because of the
            // "x", and the one at 3 is accepted; skipping the needle's length would miss it.
            at = haystack.find(needle_, at + 1);
        }
    }
}

void TextMatcher::RegexHits(std::string_view text, std::size_t from, bool firstOnly,
                            std::vector<Hit>& hits) {
    utf8_.clear();
    byteOf_.clear();
    std::size_t startAt = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == from) startAt = utf8_.size();
        auto byte = static_cast<unsigned char>(text[i]);
        if (options_.FoldLookalikes) byte = LatinSide(byte);
        AppendUtf8(utf8_, Cp1251ToUnicode(byte));
        // Gives every UTF-8 byte just appended the index of its source byte. Unfolded "Аб" takes
        // four bytes and yields {0, 0, 1, 1, 2} with the end entry, so a match at 2 of length 2
        // becomes the span at 1 of length 1.
        byteOf_.resize(utf8_.size(), i);
    }
    if (from >= text.size()) startAt = utf8_.size();
    // Lets a match that reaches the end of the text look up its end position.
    byteOf_.push_back(text.size());
    const auto span = [this](std::size_t start, std::size_t length) {
        const std::size_t first = byteOf_[start];
        return TextSpan{first, byteOf_[start + length] - first};
    };
    std::size_t at = startAt;
    while (at <= utf8_.size()) {
        const std::optional<RegexMatch> match = regex_->Find(utf8_, at);
        if (!match) return;
        if (match->Length == 0) {  // an empty match finds nothing; look one character on
            // Without this step the same empty match would be found forever. The loop below skips
            // UTF-8 continuation bytes (10xxxxxx), so that the next search starts on a whole
            // character. With "x*" over "axx" the empty match at 0 moves `at` to 1, where "xx" is
            // found.
            at = match->Start + 1;
            while (at < utf8_.size() && (static_cast<unsigned char>(utf8_[at]) & 0xC0) == 0x80)
                ++at;
            continue;
        }
        Hit hit{span(match->Start, match->Length), {}};
        // A group that took no part keeps its place as nullopt, so that group n stays at Groups[n
        // - 1].
        for (const auto& group : match->Groups)
            hit.Groups.push_back(group ? std::optional<TextSpan>(span(group->first, group->second))
                                       : std::nullopt);
        hits.push_back(std::move(hit));
        if (firstOnly) return;
        at = match->Start + match->Length;
    }
}

std::vector<TextMatcher::Hit> TextMatcher::Hits(std::string_view text, std::size_t from,
                                                bool firstOnly) {
    std::vector<Hit> hits;
    if (!Valid() || from > text.size()) return hits;
    if (options_.RegularExpression)
        RegexHits(text, from, firstOnly, hits);
    else
        PlainHits(text, from, firstOnly, hits);
    return hits;
}

std::optional<TextSpan> TextMatcher::Find(std::string_view text, std::size_t from) {
    const std::vector<Hit> hits = Hits(text, from, true);
    if (hits.empty()) return std::nullopt;
    return hits.front().Span;
}

std::vector<TextSpan> TextMatcher::FindAll(std::string_view text) {
    std::vector<TextSpan> spans;
    for (const Hit& hit : Hits(text, 0, false)) spans.push_back(hit.Span);
    return spans;
}

std::string TextMatcher::Expanded(std::string_view text, std::string_view replacement,
                                  const Hit& hit) const {
    if (!options_.RegularExpression) return std::string(replacement);
    std::string out;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        // A "$" at the very end stands for itself, as does one before anything but "$" or a digit.
        if (c != '$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next >= '0' && next <= '9') {
            // Only one digit is read: "$12" is group 1 followed by "2". A group that does not
            // exist or took no part adds nothing. The part is cut from the unfolded text, so its
            // letters come back as they were.
            const auto group = static_cast<std::size_t>(next - '0');
            std::optional<TextSpan> part;
            if (group == 0)
                part = hit.Span;
            else if (group <= hit.Groups.size())
                part = hit.Groups[group - 1];
            if (part) out += text.substr(part->Start, part->Length);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TextMatcher::ReplaceAll(std::string_view text, std::string_view replacement,
                                    std::vector<TextSpan>* changed) {
    const std::vector<Hit> hits = Hits(text, 0, false);
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (const Hit& hit : hits) {
        result.append(text.substr(from, hit.Span.Start - from));
        const std::string put = Expanded(text, replacement, hit);
        // Recorded before the append, while the result's size is still where the replacement will
        // start. Spans are added to `changed` without clearing it.
        if (changed) changed->push_back({result.size(), put.size()});
        result += put;
        from = hit.Span.Start + hit.Span.Length;
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace korvat
