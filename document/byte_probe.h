#pragma once
// Looking for any of one to four byte values sixteen bytes at a time, where
// the processor has SSE2 (every x86-64 one does): the search for text finds
// the places a needle's character may start this way.

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>

#include <algorithm>
#define KORVAT_BYTE_PROBE_SSE2 1

namespace korvat {

// The lanes of a block of sixteen bytes that hold one of the codes; the
// last code fills the places of those missing.
struct ProbeCodes {
    ProbeCodes(const unsigned char* codes, int count) {
        for (int i = 0; i < 4; ++i)
            code[i] = _mm_set1_epi8(static_cast<char>(codes[std::min(i, count - 1)]));
    }
    __m128i In(__m128i block) const {
        return _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, code[0]), _mm_cmpeq_epi8(block, code[1])),
            _mm_or_si128(_mm_cmpeq_epi8(block, code[2]), _mm_cmpeq_epi8(block, code[3])));
    }
    __m128i code[4];
};

// Sixteen bytes from `at`, aligned or not.
inline __m128i LoadSixteen(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

}  // namespace korvat
#endif
