#include "transcoding/lookalikes.h"

#include <array>

namespace korvat {

namespace {

struct LookalikePair {
    char32_t Cyrillic;
    char32_t Latin;
};

// А A, В B, Е E, К K, М M, Н H, О O, Р P, С C, Т T, Х X, а a, е e, о o, р p,
// с c, у y, х x.
constexpr std::array<LookalikePair, 18> kPairs = {{
    {U'\u0410', U'A'},
    {U'\u0412', U'B'},
    {U'\u0415', U'E'},
    {U'\u041A', U'K'},
    {U'\u041C', U'M'},
    {U'\u041D', U'H'},
    {U'\u041E', U'O'},
    {U'\u0420', U'P'},
    {U'\u0421', U'C'},
    {U'\u0422', U'T'},
    {U'\u0425', U'X'},
    {U'\u0430', U'a'},
    {U'\u0435', U'e'},
    {U'\u043E', U'o'},
    {U'\u0440', U'p'},
    {U'\u0441', U'c'},
    {U'\u0443', U'y'},
    {U'\u0445', U'x'},
}};

// Windows-1251 puts А..я at 0xC0..0xFF in the order of U+0410..U+044F.
constexpr char32_t kFirstCyrillic = U'\u0410';
constexpr unsigned kFirstCyrillicByte = 0xC0;
constexpr char32_t kLastCyrillic = U'\u044F';

std::optional<unsigned char> ByteOfCyrillic(char32_t code) {
    if (code < kFirstCyrillic || code > kLastCyrillic) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(kFirstCyrillicByte + (code - kFirstCyrillic));
}

char32_t CyrillicOfByte(unsigned char byte) {
    return byte >= kFirstCyrillicByte ? kFirstCyrillic + (byte - kFirstCyrillicByte) : byte;
}

}  // namespace

std::optional<char32_t> LatinLookalikeOf(char32_t cyrillic) {
    for (const LookalikePair& pair : kPairs) {
        if (pair.Cyrillic == cyrillic) {
            return pair.Latin;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> CyrillicLookalikeOf(char32_t latin) {
    for (const LookalikePair& pair : kPairs) {
        if (pair.Latin == latin) {
            return pair.Cyrillic;
        }
    }
    return std::nullopt;
}

bool SameLookingLetters(char32_t a, char32_t b) { return FoldLookalike(a) == FoldLookalike(b); }

char32_t FoldLookalike(char32_t code) { return CyrillicLookalikeOf(code).value_or(code); }

std::optional<unsigned char> LatinLookalikeOfByte(unsigned char cyrillic) {
    if (cyrillic < kFirstCyrillicByte) {
        return std::nullopt;
    }
    const std::optional<char32_t> latin = LatinLookalikeOf(CyrillicOfByte(cyrillic));
    if (!latin) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(*latin);
}

std::optional<unsigned char> CyrillicLookalikeOfByte(unsigned char latin) {
    const std::optional<char32_t> cyrillic = CyrillicLookalikeOf(latin);
    if (!cyrillic) {
        return std::nullopt;
    }
    return ByteOfCyrillic(*cyrillic);
}

unsigned char FoldLookalikeByte(unsigned char byte) {
    return CyrillicLookalikeOfByte(byte).value_or(byte);
}

}  // namespace korvat
