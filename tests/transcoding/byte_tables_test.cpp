// Converting in place gives, for every byte, the table's byte for it: over
// whole words and over the bytes left after the last whole word, wherever the
// text starts.

#include "transcoding/byte_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat {
namespace {

TEST(ByteTables, InPlaceConversionLooksUpEveryByte) {
    ByteTable table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = static_cast<unsigned char>(255 - c * 7);
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    all += all;
    for (std::size_t start = 0; start < 9; ++start) {
        for (std::size_t length = 0; length + start <= all.size(); length += length < 20 ? 1 : 37) {
            std::string text = all;
            TranslateInPlace(std::span<char>(text).subspan(start, length), table);
            for (std::size_t i = 0; i < text.size(); ++i) {
                const auto c = static_cast<unsigned char>(all[i]);
                const bool inside = i >= start && i < start + length;
                ASSERT_EQ(static_cast<unsigned char>(text[i]), inside ? table[c] : c)
                    << "byte " << i << " of a text of " << length << " from " << start;
            }
        }
    }
}

}  // namespace
}  // namespace korvat
