/*
 * Builds the bytes of one-table GXT files for tests. SharedTextGxt and OwnTextsGxt differ only in
 * the offsets and text data they hand to OneTableGxt, which lays out the blocks, while TokenText
 * makes a text a caller can store.
 */
#include "tests/support/shared_text_gxt.h"

#include <cstdint>
#include <vector>

namespace korvat::testing {
namespace {

// Appends the value low byte first, so 0x00080004 becomes 04 00 08 00 on every host.
void Word(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One table "MAIN" of entries with hashes 1, 2, ...; entry k's text at
// offsets[k] of `data` (zero-terminated texts).
std::string OneTableGxt(const std::vector<std::uint32_t>& offsets, std::string data) {
    std::string bytes;
    Word(bytes, 0x00080004);  // the 8-bit header word
    bytes += "TABL";
    Word(bytes, 12);
    bytes += std::string("MAIN\0\0\0\0", 8);
    // 4 header bytes, 8 for the TABL mark and size, and a 12-byte directory entry make 24.
    Word(bytes, 24);  // the table's block: right after the directory
    bytes += "TKEY";
    Word(bytes, static_cast<std::uint32_t>(8 * offsets.size()));
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Word(bytes, offsets[k]);
        Word(bytes, static_cast<std::uint32_t>(k + 1));
    }
    while (data.size() % 4 != 0) data += '\0';
    bytes += "TDAT";
    // Taken after the padding, so the size counts the added zero bytes.
    Word(bytes, static_cast<std::uint32_t>(data.size()));
    bytes += data;
    return bytes;
}

}  // namespace

std::string SharedTextGxt(int entries, std::string_view text) {
    std::string data(text);
    data += '\0';
    return OneTableGxt(std::vector<std::uint32_t>(static_cast<std::size_t>(entries), 0), data);
}

std::string OwnTextsGxt(int entries, int variant) {
    std::vector<std::uint32_t> offsets;
    std::string data;
    for (int k = 0; k < entries; ++k) {
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        // Both prefixes have the same length, so the offsets don't depend on the variant.
        data += (k + variant) % 7 == 0 ? "~g~ Text " : "~r~ Text ";
        data += std::to_string(k);
        data += '\0';
    }
    return OneTableGxt(offsets, data);
}

std::string TokenText(std::size_t bytes, int variant) {
    static constexpr const char* kTokens[] = {"~r~", "~g~", "~b~", "~y~", "~w~", "~h~"};
    std::string text;
    for (std::size_t i = 0; text.size() + 4 <= bytes; ++i) {
        if (!text.empty()) text += ' ';
        text += kTokens[i % 6];
    }
    // One token changed in the middle.
    text.replace(text.size() / 2 / 4 * 4, 3, variant % 2 == 0 ? "~p~" : "~s~");
    return text;
}

}  // namespace korvat::testing
