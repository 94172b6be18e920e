/*
 * Converts text between two byte encodings, the fixed codes and Windows-1251 characters. Two
 * parallel lists of 176 bytes pair a code with its character by position, and two more of 82 bytes
 * form a fall-back for bytes the first lists do not hold. BuildByteTable turns them into one table
 * for each direction, built at the first call and shared after that; FixedDecode and FixedEncode
 * then look up each byte there.
 */
#include "transcoding/fixed_transcoding.h"

#include "transcoding/byte_tables.h"

namespace korvat {

namespace {

template <std::size_t N>
constexpr void PutRun(std::array<unsigned char, N>& table, std::size_t& at, int first, int last) {
    for (int b = first; b <= last; ++b) table[at++] = static_cast<unsigned char>(b);
}

template <std::size_t N>
constexpr void PutBytes(std::array<unsigned char, N>& table, std::size_t& at,
                        std::initializer_list<int> bytes) {
    for (int b : bytes) table[at++] = static_cast<unsigned char>(b);
}

constexpr std::array<unsigned char, 176> MakeFixedCodes() {
    std::array<unsigned char, 176> t{};
    std::size_t at = 0;
    PutRun(t, at, 0x20, 0x7E);                        // 1-95
    PutBytes(t, at, {0x85, 0x81, 0x82, 0x83, 0x84});  // 96-100
    PutRun(t, at, 0x86, 0x8D);                        // 101-108
    // 0x82 stands here a second time, after position 98. BuildByteTable keeps the first, so “ and
    // « both encode to 0x82, but 0x82 decodes to “.
    PutBytes(t, at, {0x8E, 0x8F, 0x90, 0x82});        // 109-112
    PutRun(t, at, 0x91, 0xCD);                        // 113-173
    PutBytes(t, at, {0xD2, 0xD3, 0xD4});              // 174-176
    return t;
}

// Must keep step with MakeFixedCodes, position for position: number 109 pairs code 0x8E with 0xC0,
// the letter А.
constexpr std::array<unsigned char, 176> MakeFixedChars() {
    std::array<unsigned char, 176> t{};
    std::size_t at = 0;
    PutRun(t, at, 0x20, 0x7E);                        // 1-95
    PutBytes(t, at, {0xBB, 0x81, 0x93, 0x94, 0x84});  // » Ѓ “ ” „
    PutRun(t, at, 0x86, 0x8D);                        // † ‡ € ‰ Љ ‹ Њ Ќ
    PutBytes(t, at, {0xC0, 0xC1, 0xC2, 0xAB});        // А Б В «
    PutRun(t, at, 0xC3, 0xFF);                        // Г..я
    PutBytes(t, at, {0x85, 0xB9, 0x99});              // … № ™
    return t;
}

// Rows of upper- and lower-case letters (Ь and Э are not among them), then
// the bytes that stand for themselves.
constexpr char kLetterLookAlikes[] = "A6BFDEG3NNKLMHOZPCTYVXQ4WWJSUR";
constexpr int kLetters[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
                            0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
                            0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDE, 0xDF};
// Listed because BuildByteTable turns a byte found in no list into a space.
constexpr int kSelfMapped[] = {0x23, 0x40, 0x28, 0x29, 0x7B, 0x7D, 0x5B, 0x5D, 0x60, 0x5E, 0x7E,
                               0xA8, 0xB8, 0xB9, 0x7C, 0xDD, 0xFD, 0xAF, 0xBF, 0xB2, 0xB3, 0x5F};

constexpr unsigned char LowerAscii(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
}

constexpr std::array<unsigned char, 82> MakeFallback(bool to) {
    std::array<unsigned char, 82> t{};
    std::size_t at = 0;
    // Each row yields two pairs, and 30 * 2 + 22 = 82. Row 0 maps 0xC0 to A and 0xE0 to a; row 1
    // maps both 0xC1 and 0xE1 to 6, as LowerAscii leaves digits alone.
    for (std::size_t row = 0; row < 30; ++row) {
        const int upper = kLetters[row];
        const char lookAlike = kLetterLookAlikes[row];
        t[at++] = to ? static_cast<unsigned char>(lookAlike) : static_cast<unsigned char>(upper);
        t[at++] = to ? LowerAscii(lookAlike) : static_cast<unsigned char>(upper + 0x20);
    }
    for (int b : kSelfMapped) t[at++] = static_cast<unsigned char>(b);
    return t;
}

}  // namespace

const std::array<unsigned char, 176> FixedCodes = MakeFixedCodes();
const std::array<unsigned char, 176> FixedChars = MakeFixedChars();
const std::array<unsigned char, 82> FallbackFrom = MakeFallback(false);
const std::array<unsigned char, 82> FallbackTo = MakeFallback(true);

void InitFixedTables() {}

const ByteTable& FixedDecodeTable() {
    static const ByteTable table = BuildByteTable(FixedCodes, FixedChars);
    return table;
}

const ByteTable& FixedEncodeTable() {
    // The fixed lists swap roles here, while the fall-back keeps its one direction.
    static const ByteTable table = BuildByteTable(FixedChars, FixedCodes);
    return table;
}

std::string FixedDecode(std::string_view text) { return TranslateBytes(text, FixedDecodeTable()); }

std::string FixedEncode(std::string_view text) { return TranslateBytes(text, FixedEncodeTable()); }

std::string PadToLength(std::string_view text, int length) {
    // A negative length would turn into a huge size in the casts below.
    if (length <= 0) return {};
    std::string result(text.substr(0, static_cast<std::size_t>(length)));
    result.resize(static_cast<std::size_t>(length), ' ');
    return result;
}

}  // namespace korvat
