// Telling UTF-8 text files from Windows-1251 ones, and converting UTF-8 to
// Windows-1251 without losing a character unnoticed.

#include "transcoding/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "transcoding/cp1251.h"

namespace korvat {
namespace {

// A byte-order mark settles the answer, even before malformed bytes. Without one the text has to
// be well formed from end to end and hold at least one multi-byte sequence, which is why plain
// ASCII gives false.
TEST(ReadsAsUtf8, ByteOrderMarkOrWellFormedWithAMultiByteSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    // The malformed rows each break a different rule: C1 81 would spell U+0041 in two bytes, ED A0
    // 80 gives U+D800, and F4 90 80 80 gives U+110000, one past the last code point.
    const Case cases[] = {
        {"empty", "", false},
        {"ASCII only", "1234 || hello\r\n", false},
        {"byte-order mark and ASCII",
         "\xEF\xBB\xBF"
         "1234 || hello\r\n",
         true},
        {"byte-order mark alone", "\xEF\xBB\xBF", true},
        {"byte-order mark and malformed bytes", "\xEF\xBB\xBF\xCF\xF0", true},
        {"Cyrillic in UTF-8", "1234 || Привет\r\n", true},
        {"a four-byte character", "1234 || \xF0\x9F\x98\x80\r\n", true},
        {"Cyrillic in Windows-1251", "1234 || \xCF\xF0\xE8\xE2\xE5\xF2\r\n", false},
        {"UTF-8 then one Windows-1251 byte", "Привет \xE0", false},
        {"a sequence cut short at the end", "ok \xD0", false},
        {"an overlong form", "\xC1\x81", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a stray continuation byte", "a\x80z", false},
        {"font-map file codes", "1234 || \x8E\x8F\x90 \x91\r\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadsAsUtf8(c.bytes), c.utf8) << c.what;
}

TEST(AppendUtf8, EveryLengthOfSequence) {
    std::string out;
    // These take one, two, three and four bytes, so the text is ten bytes long.
    for (const char32_t code : {U'A', U'Я', U'€', U'😀'}) AppendUtf8(out, code);
    EXPECT_EQ(out, "AЯ€😀");
    std::size_t pos = 0;
    // The loop ends because NextUtf8CodePoint moves pos past the sequence it has just read.
    std::u32string back;
    while (pos < out.size()) back += NextUtf8CodePoint(out, pos);
    EXPECT_EQ(back, U"AЯ€😀");
}

TEST(Utf8ToCp1251Exact, ConvertsOrNamesTheFirstCharacterWithoutAByte) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string bytes;     // when it converts
        std::size_t failedAt;  // when it does not
        char32_t failedCode;
    };
    // No real offset can equal npos, so it marks the rows that are expected to convert.
    constexpr std::size_t kConverts = std::string::npos;
    // Offsets count UTF-8 bytes, not characters: in the row with Я before the emoji the failure is
    // at 2, because Я takes two bytes.
    const Case cases[] = {
        {"empty", "", "", kConverts, 0},
        {"Cyrillic and signs", "Привет, №1 «ё»",
         "\xCF\xF0\xE8\xE2\xE5\xF2, \xB9"
         "1 \xAB\xB8\xBB",
         kConverts, 0},
        {"a byte of its own", "\xC2\x98", "\x98", kConverts, 0},
        {"a CJK character", "ab中c", "", 2, U'中'},
        {"an emoji after Cyrillic", "Я😀", "", 2, U'😀'},
        {"a letter the code page lacks", "Straße", "", 4, U'ß'},
        {"malformed bytes", "ok\xCF\xF0", "", 2, kNotUtf8},
    };
    for (const Case& c : cases) {
        const Cp1251FromUtf8 result = Utf8ToCp1251Exact(c.utf8);
        if (c.failedAt == kConverts) {
            EXPECT_FALSE(result.Failure) << c.what;
            EXPECT_EQ(result.Bytes, c.bytes) << c.what;
        } else {
            ASSERT_TRUE(result.Failure) << c.what;
            EXPECT_EQ(result.Failure->Offset, c.failedAt) << c.what;
            EXPECT_EQ(result.Failure->Code, c.failedCode) << c.what;
            // A failure leaves no partial result: the CJK row gives an empty string, not the "ab"
            // before the character.
            EXPECT_EQ(result.Bytes, "") << c.what;
        }
    }
}

TEST(Utf8ToCp1251Exact, EveryByteOfTheCodePageComesBack) {
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    // The string was built with an explicit length, so the zero byte makes the trip as well. So
    // does 0x98, to which Windows-1251 assigns no character: it travels as U+0098, the bytes C2
    // 98.
    const Cp1251FromUtf8 result = Utf8ToCp1251Exact(Cp1251ToUtf8(all));
    EXPECT_FALSE(result.Failure);
    EXPECT_EQ(result.Bytes, all);
}

}  // namespace
}  // namespace korvat
