#include "transcoding/byte_tables.h"

#include <cstddef>
#include <cstring>

#include "transcoding/fixed_transcoding.h"

namespace korvat {

namespace {

constexpr int kUnset = -1;

void FillFirstOccurrences(std::array<int, 256>& result, std::span<const unsigned char> from,
                          std::span<const unsigned char> to) {
    const std::size_t count = from.size() < to.size() ? from.size() : to.size();
    for (std::size_t p = 0; p < count; ++p) {
        if (result[from[p]] == kUnset) result[from[p]] = to[p];
    }
}

}  // namespace

ByteTable BuildByteTable(std::span<const unsigned char> from, std::span<const unsigned char> to) {
    std::array<int, 256> found{};
    found.fill(kUnset);
    FillFirstOccurrences(found, from, to);
    FillFirstOccurrences(found, FallbackFrom, FallbackTo);
    ByteTable table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = found[c] == kUnset ? static_cast<unsigned char>(' ')
                                      : static_cast<unsigned char>(found[c]);
    }
    return table;
}

void TranslateInPlace(std::span<char> text, const ByteTable& table) {
    // A copy that the text cannot alias: otherwise the compiler must assume
    // that each store may change the table (measured: 1.75 times as fast).
    const ByteTable local = table;
    auto* at = reinterpret_cast<unsigned char*>(text.data());
    unsigned char* const end = at + text.size();
    // Eight lookups, then one store of all eight: a store after each lookup
    // keeps the next load waiting (measured: 1.8 times as fast on 3.9 MB).
    constexpr std::ptrdiff_t kWord = 8;
    for (; end - at >= kWord; at += kWord) {
        unsigned char word[kWord];
        for (std::ptrdiff_t i = 0; i < kWord; ++i) word[i] = local[at[i]];
        std::memcpy(at, word, kWord);
    }
    for (; at < end; ++at) *at = local[*at];
}

std::string TranslateBytes(std::string_view text, const ByteTable& table) {
    std::string result(text);
    TranslateInPlace(result, table);
    return result;
}

void AppendTranslated(std::string& out, std::string_view text, const ByteTable& table) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    // Through a pointer: a store through out[i] might change `out` itself, so
    // the compiler would reload its data and size for every byte.
    char* to = out.data() + start;
    for (const char c : text) *to++ = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

}  // namespace korvat
