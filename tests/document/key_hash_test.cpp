// Key hashes, hexadecimal names and the key-name rule.

#include <gtest/gtest.h>

#include "document/CRC32u.h"
#include "document/SA_GXT.h"

namespace korvat {
namespace {

// Pins the exact results of the two key hashes, the hexadecimal names made from hashes, and the
// rule for names a key may have. A bool picks the variant throughout: true takes the CRC hash and
// the stricter length limit, false the case-folding Jenkins hash.
TEST(KeyHashes, CheckValues) {
    // The standard CRC-32 of these digits is 0xCBF43926; this hash leaves out the final inversion,
    // so it gives the complement, 0x340BC6D9.
    EXPECT_EQ(Crc32KeyHash("123456789"), 0x340BC6D9u);
    EXPECT_EQ(Crc32KeyHash("ABC"), 0x5C7CFCB7u);
    // With no bytes to process and no final inversion, the starting value comes back unchanged.
    EXPECT_EQ(Crc32KeyHash(""), 0xFFFFFFFFu);
    EXPECT_NE(Crc32KeyHash("abc"), Crc32KeyHash("ABC")) << "no case folding in GTA SA";
    EXPECT_EQ(Crc32KeyHash(std::string("\xC0\xFF", 2)), ~0xA7212A3Cu) << "high bytes are unsigned";
    EXPECT_EQ(JenkinsKeyHash("ABC"), 0xED131F5Bu);
    EXPECT_EQ(JenkinsKeyHash("abc"), 0xED131F5Bu);
    EXPECT_EQ(JenkinsKeyHash("A"), 0xCA2E9442u);
    EXPECT_EQ(JenkinsKeyHash(""), 0u);
    // These bytes differ by 0x20, just as "A" and "a" do, so folding beyond ASCII would make them
    // collide.
    EXPECT_NE(JenkinsKeyHash("\xC0"), JenkinsKeyHash("\xE0")) << "only A..Z fold";
    EXPECT_EQ(KeyHash("ABC", true), 0x5C7CFCB7u);
    EXPECT_EQ(KeyHash("ABC", false), 0xED131F5Bu);
}

TEST(HexKeyNames, UpperCaseNoLeadingZerosAtLeastTwoDigits) {
    // Padding stops at two digits and doesn't round up to whole bytes: 5 becomes "05", but 0x100
    // stays "100".
    const std::pair<std::uint32_t, const char*> cases[] = {{0, "00"},
                                                           {5, "05"},
                                                           {15, "0F"},
                                                           {16, "10"},
                                                           {0xABCD, "ABCD"},
                                                           {0x100, "100"},
                                                           {0x5C7CFCB7, "5C7CFCB7"},
                                                           {0x0ABCDEF1, "ABCDEF1"},
                                                           {4294967295u, "FFFFFFFF"}};
    for (const auto& [hash, name] : cases) EXPECT_EQ(HexKeyName(hash), name) << hash;
}

TEST(KeyNameRule, PerVariant) {
    // Eight characters and "@" tell the variants apart; the empty name passes both.
    const struct {
        const char* name;
        bool sa;
        bool iv;
    } cases[] = {{"ABCDEFG", true, true}, {"ABCDEFGH", false, true},  {"A@B", true, false},
                 {"abc", false, false},   {"\xC0\xC1", false, false}, {"", true, true},
                 {"A_9", true, true},     {"A B", false, false},      {"A-B", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidKeyName(c.name, true), c.sa) << c.name;
        EXPECT_EQ(IsValidKeyName(c.name, false), c.iv) << c.name;
    }
    // The explicit length keeps the zero byte inside the name; a bare literal would end at "A".
    EXPECT_FALSE(IsValidKeyName(std::string("A\0B", 3), false));
    EXPECT_STREQ(InvalidKeyNameMessage(true), "Имя должно быть Не больше 7 символов (A..Z,_,@)");
    EXPECT_STREQ(InvalidKeyNameMessage(false),
                 "В Имени могут быть только английские символы A..Z и символ _");
}

}  // namespace
}  // namespace korvat
