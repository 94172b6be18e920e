/*
 * Searches stored bytes for a needle given in screen bytes, without building the shown form of the
 * text. The constructor picks up to two needle places that few stored bytes can show and lists
 * those bytes. FindIn answers the trivial cases and hands the rest to FindFrom, which tests
 * sixteen starts at once against the probes where SSE2 is available, then goes on one start at a
 * time. A start that passes the probes is confirmed by MatchesAt.
 */
#include "document/needle_scan.h"

#include <algorithm>
#include <bit>

#include "document/byte_probe.h"

namespace korvat {

NeedleScan::NeedleScan(const std::array<unsigned char, 256>& shown, std::string_view needle)
    : shown_(shown), needle_(needle) {
    // Tallies how many stored bytes show as each screen byte: if two of them show as 'A',
    // codesShowing['A'] is 2.
    std::array<int, 256> codesShowing{};
    for (const unsigned char screen : shown_) ++codesShowing[screen];
    const auto codes = [&](std::size_t offset) {
        return codesShowing[static_cast<unsigned char>(needle_[offset])];
    };
    // The probes: the place shown by the fewest stored bytes, then the one
    // of the rest shown by the fewest, as far from the first as ties allow.
    std::size_t first = needle_.size(), second = needle_.size();
    for (std::size_t i = 0; i < needle_.size(); ++i) {
        if (codes(i) == 0) showable_ = false;
        if (codes(i) <= kMostCodes && (first == needle_.size() || codes(i) < codes(first)))
            first = i;
    }
    if (!showable_ || first == needle_.size()) return;
    // The <= lets a later place win a tie, where the loop above kept the earliest: with counts 1,
    // 3, 1, 1 the probes land on places 0 and 3.
    for (std::size_t i = 0; i < needle_.size(); ++i)
        if (i != first && codes(i) <= kMostCodes &&
            (second == needle_.size() || codes(i) <= codes(second)))
            second = i;
    if (second == needle_.size()) second = first;
    const auto probeAt = [&](std::size_t offset) {
        Probe probe;
        probe.Offset = offset;
        // Codes cannot overflow, since both probe places passed the kMostCodes test.
        for (int byte = 0; byte < 256; ++byte)
            if (shown_[byte] == static_cast<unsigned char>(needle_[offset]))
                probe.Codes[probe.Count++] = static_cast<unsigned char>(byte);
        return probe;
    };
    first_ = probeAt(first);
    second_ = probeAt(second);
    probed_ = true;
}

bool NeedleScan::MatchesAt(const char* at) const {
    for (std::size_t i = 0; i < needle_.size(); ++i)
        if (shown_[static_cast<unsigned char>(at[i])] != static_cast<unsigned char>(needle_[i]))
            return false;
    return true;
}

bool NeedleScan::ProbesMatchAt(const char* at) const {
    const auto holds = [&](const Probe& probe) {
        return shown_[static_cast<unsigned char>(at[probe.Offset])] ==
               static_cast<unsigned char>(needle_[probe.Offset]);
    };
    return holds(first_) && holds(second_);
}

std::size_t NeedleScan::FindIn(std::string_view bytes, std::size_t from) const {
    // Must come first, because the subtraction below would wrap for a start past the end.
    if (from > bytes.size()) return std::string_view::npos;
    if (needle_.empty()) return from;
    if (!showable_ || needle_.size() > bytes.size() - from) return std::string_view::npos;
    return FindFrom(bytes, from);
}

std::size_t NeedleScan::FindFrom(std::string_view bytes, std::size_t from) const {
    constexpr std::size_t npos = std::string_view::npos;
    const char* const data = bytes.data();
    // Needs a needle no longer than the bytes left, which FindIn ensures; otherwise this wraps.
    const std::size_t last = bytes.size() - needle_.size();  // the last place a match can start
    std::size_t at = from;
    if (!probed_) {
        for (; at <= last; ++at)
            if (MatchesAt(data + at)) return at;
        return npos;
    }
#ifdef KORVAT_BYTE_PROBE_SSE2
    // Sixteen places at a time, while both probes' blocks lie in the bytes.
    const std::size_t reach = std::max(first_.Offset, second_.Offset) + 16;
    const ProbeCodes firstCodes(first_.Codes.data(), first_.Count);
    const ProbeCodes secondCodes(second_.Codes.data(), second_.Count);
    for (; at <= last && bytes.size() - at >= reach; at += 16) {
        // The second probe only where the first holds somewhere (Find
        // String over the 8-bit L file on one thread: 7.0 -> 4.6 ms).
        const __m128i first = firstCodes.In(LoadSixteen(data + at + first_.Offset));
        if (_mm_movemask_epi8(first) == 0) continue;
        const __m128i both =
            _mm_and_si128(first, secondCodes.In(LoadSixteen(data + at + second_.Offset)));
        // Bit n stands for the start at + n. Clearing the lowest set bit each round visits the
        // candidates in ascending order, so the first one confirmed is the leftmost match.
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0;
             mask &= mask - 1) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(mask));
            // The probes may lie well before the needle's end, so a block can hold starts past
            // last; the bits still to come are higher yet.
            if (place > last) return npos;
            if (MatchesAt(data + place)) return place;
        }
    }
#endif
    for (; at <= last; ++at)
        if (ProbesMatchAt(data + at) && MatchesAt(data + at)) return at;
    return npos;
}

}  // namespace korvat
