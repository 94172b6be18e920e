/*
 * Checks the conversions between CP1251 bytes, code points and UTF-8, and the upper-casing of
 * CP1251 text. The byte table is tested first as a one-to-one mapping and then against known
 * characters, since a mapping can be reversible and still be wrong. Input that has no byte, or is
 * not valid UTF-8, must turn into question marks. AllBytes feeds the tests that need the whole
 * code page.
 */
#include "transcoding/cp1251.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvat {
namespace {

std::string AllBytes() {
    // The explicit size keeps the zero byte as an ordinary character of the string.
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    return bytes;
}

TEST(Cp1251, EveryByteHasItsOwnCodePointAndComesBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t code = Cp1251ToUnicode(static_cast<unsigned char>(b));
        // insert reports false for a code point already seen, which is how two bytes sharing one
        // are found.
        EXPECT_TRUE(seen.insert(code).second) << "byte " << b << " shares its code point";
        unsigned char back = 0;
        ASSERT_TRUE(UnicodeToCp1251(code, back)) << "byte " << b;
        EXPECT_EQ(back, b);
    }
    // The same round trip through whole strings, where most bytes above 0x7F take two or three
    // bytes of UTF-8.
    const std::string all = AllBytes();
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, CharactersOfTheCodePage) {
    struct Case {
        unsigned char byte;
        char32_t code;
    };
    const Case cases[] = {
        {0x41, U'A'}, {0x80, U'Ђ'},   {0x82, U'‚'}, {0x85, U'…'}, {0x88, U'€'}, {0x98, 0x0098},
        {0x99, U'™'}, {0xA0, 0x00A0}, {0xA8, U'Ё'}, {0xAB, U'«'}, {0xB2, U'І'}, {0xB4, U'ґ'},
        {0xB5, U'µ'}, {0xB8, U'ё'},   {0xB9, U'№'}, {0xBB, U'»'}, {0xBF, U'ї'}, {0xC0, U'А'},
        {0xDF, U'Я'}, {0xE0, U'а'},   {0xFF, U'я'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251ToUnicode(c.byte), c.code) << "byte " << int(c.byte);
    }
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    // The expected literal is split before the 1, because a hex escape takes every hex digit after
    // it and \xB91 would be read as one number.
    EXPECT_EQ(Utf8ToCp1251("Привет, №1"),
              "\xCF\xF0\xE8\xE2\xE5\xF2, \xB9"
              "1");
}

TEST(Cp1251, CharactersWithoutAByteAndMalformedUtf8BecomeQuestionMarks) {
    // An arbitrary start value, which shows below that a failed conversion leaves the output byte
    // alone.
    unsigned char byte = 0x55;
    EXPECT_FALSE(UnicodeToCp1251(U'ß', byte));
    EXPECT_FALSE(UnicodeToCp1251(U'😀', byte));
    EXPECT_EQ(byte, 0x55);
    // One mark for each character, not for each byte: ß takes two bytes in UTF-8 and the emoji
    // four.
    EXPECT_EQ(Utf8ToCp1251("aß😀b"), "a??b");
    EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");  // cut short
    // 0xC1 0x81 would carry the bits of 0x41; the pair gives a single mark and the b after it is
    // still read.
    EXPECT_EQ(Utf8ToCp1251("\xC1\x81"
                           "b"),
              "?b");  // an overlong form of A
    EXPECT_EQ(Utf8ToCp1251("\xFF"), "?");
}

TEST(Cp1251, UpperCaseOfEveryLetterWithAPartner) {
    const std::pair<std::string, std::string> pairs[] = {
        {"abcxyz", "ABCXYZ"}, {"\xE0\xE1\xFE\xFF", "\xC0\xC1\xDE\xDF"},  // а б ю я
        {"\xB8", "\xA8"},                                                // ё
        {"\xA2", "\xA1"},                                                // ў
        {"\xBC", "\xA3"},                                                // ј
        {"\xB4", "\xA5"},                                                // ґ
        {"\xBA", "\xAA"},                                                // є
        {"\xBF", "\xAF"},                                                // ї
        {"\xB3", "\xB2"},                                                // і
        {"\x83", "\x81"},                                                // ѓ
        {"\x90", "\x80"},                                                // ђ
        {"\xBE", "\xBD"},                                                // ѕ
        {"\x9A", "\x8A"},                                                // љ
        {"\x9C", "\x8C"},                                                // њ
        {"\x9D", "\x8D"},                                                // ќ
        {"\x9E", "\x8E"},                                                // ћ
        {"\x9F", "\x8F"},                                                // џ
    };
    for (const auto& [lower, upper] : pairs) EXPECT_EQ(Cp1251UpperCase(lower), upper);
}

TEST(Cp1251, UpperCaseChangesNothingElse) {
    const std::string all = AllBytes();
    const std::string upper = Cp1251UpperCase(all);
    ASSERT_EQ(upper.size(), all.size());
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        if (upper[b] != all[b]) ++changed;
    }
    // The 15 are the single-letter pairs listed in the test above, from ё to џ; 73 bytes change in
    // all.
    EXPECT_EQ(changed, 26 + 32 + 15);            // Latin, а..я, the other Cyrillic pairs
    EXPECT_EQ(Cp1251UpperCase("\xB5"), "\xB5");  // µ has no partner in the code page
    EXPECT_EQ(Cp1251UpperCase("\xC0Z9_~"), "\xC0Z9_~");
    // Upper-casing twice gives the same as once, so no capital is itself moved on to another byte.
    EXPECT_EQ(Cp1251UpperCase(upper), upper);
}

}  // namespace
}  // namespace korvat
