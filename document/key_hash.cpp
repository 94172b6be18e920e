// Key hashes of the two game variants and the rule for typed key names.

#include <array>
#include <string_view>

#include "document/CRC32u.h"

namespace korvat {
namespace {

// Entry n is what eight single-bit steps of the reflected CRC-32 make of n: 128 shifts down to 1
// in seven steps, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr std::string_view kNameCharsIV = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
constexpr std::string_view kNameCharsSA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@";
constexpr std::size_t kMaxNameLengthSA = 7;

}  // namespace

// Returns the register without standard CRC-32's final inversion, so an empty name gives
// 0xFFFFFFFF. Letter case changes the result.
std::uint32_t Crc32KeyHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : name)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc;
}

// One-at-a-time hash with A..Z folded to lower case, so ABC and abc hash alike; an empty name
// gives 0.
std::uint32_t JenkinsKeyHash(std::string_view name) {
    std::uint32_t h = 0;
    for (const char c : name) {
        // Unsigned, so that a byte above 0x7F is not sign-extended when added to h.
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        h += b;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

std::uint32_t KeyHash(std::string_view name, bool gtasa) {
    return gtasa ? Crc32KeyHash(name) : JenkinsKeyHash(name);
}

// An empty name passes; lower-case letters fail in both modes, even though JenkinsKeyHash would
// fold them.
bool IsValidKeyName(std::string_view name, bool gtasa) {
    if (gtasa && name.size() > kMaxNameLengthSA) return false;
    const std::string_view allowed = gtasa ? kNameCharsSA : kNameCharsIV;
    return name.find_first_not_of(allowed) == std::string_view::npos;
}

const char* InvalidKeyNameMessage(bool gtasa) {
    return gtasa ? "Имя должно быть Не больше 7 символов (A..Z,_,@)"
                 : "В Имени могут быть только английские символы A..Z и символ _";
}

}  // namespace korvat
