#include "interchange/exchange_format.h"

#include <array>

#include "document/CRC32u.h"

namespace korvat {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kPaddedBelow = 0x1000;

// Upper-case hexadecimal without leading zeros, at least `minDigits` digits.
void AppendHex(std::string& out, std::uint32_t value, int minDigits) {
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kHexDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i) out += '0';
    while (count > 0) out += digits[--count];
}

constexpr std::int8_t kNotADigit = -1;

// A table rather than comparisons: the digits of hashes follow no pattern a
// branch predictor could learn, and an import reads one key per line.
constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(kNotADigit);  // lower-case digits are not the key field's form
    for (int d = 0; d < 16; ++d)
        values[static_cast<unsigned char>(kHexDigits[d])] = static_cast<std::int8_t>(d);
    return values;
}();

void AppendTxtKeyField(std::string& out, std::uint32_t hash) {
    AppendHex(out, hash, hash < kPaddedBelow ? 4 : 1);
}

void AppendTxtKey(std::string& out, const KeyView& key) { AppendTxtKeyField(out, key.Hash()); }

void AppendName(std::string& out, const KeyView& key) {
    char hex[8];
    out.append(key.NameView(hex));
}

std::optional<std::uint32_t> TxtKeyHashOfLine(std::string_view key, bool) {
    return TxtKeyHash(key);
}

std::optional<std::uint32_t> NameHashOfLine(std::string_view key, bool gtasa) {
    return KeyHash(key, gtasa);
}

constexpr ExchangeRules kTxtRules{".txt", false, AppendTxtKey, TxtKeyHashOfLine};
constexpr ExchangeRules kNtxtRules{".ntxt", true, AppendName, NameHashOfLine};

}  // namespace

const ExchangeRules& RulesOf(ExchangeFormat format) {
    return format == ExchangeFormat::Ntxt ? kNtxtRules : kTxtRules;
}

std::string TxtKeyField(std::uint32_t hash) {
    std::string field;
    AppendTxtKeyField(field, hash);
    return field;
}

std::optional<std::uint32_t> TxtKeyHash(std::string_view key) {
    if (key.empty() || key.size() > 8) return std::nullopt;
    std::uint32_t hash = 0;
    bool allDigits = true;
    for (char c : key) {
        const std::int8_t digit = kHexDigitValues[static_cast<unsigned char>(c)];
        allDigits &= digit != kNotADigit;
        hash = hash << 4 | static_cast<std::uint32_t>(digit & 0xF);
    }
    if (!allDigits) return std::nullopt;
    // Only the exact forms count, so no other leading zeros are allowed.
    if (hash >= kPaddedBelow) return key.front() != '0' ? std::optional(hash) : std::nullopt;
    const std::size_t significant = hash >= 0x100 ? 3 : hash >= 0x10 ? 2 : 1;
    const std::size_t hexKeyNameSize = significant < 2 ? 2 : significant;
    if (key.size() == 4 || key.size() == hexKeyNameSize) return hash;
    return std::nullopt;
}

}  // namespace korvat
