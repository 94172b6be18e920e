// The companion's output on its way to a Windows console: UTF-8 turned into
// UTF-16 piece by piece, a character split between two writes kept whole.

#include "cli/console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvat::cli {
namespace {

TEST(ConsoleText, Utf8BecomesUtf16AndACharacterCutShortWaitsForItsRest) {
    struct Case {
        std::string bytes;
        std::u16string text;
        std::string left;  // what waits for the next write
    };
    const Case cases[] = {
        {"plain\r\n", u"plain\r\n", ""},
        {"\xD0\xA2\xD0\x95\xD0\x9A\xD0\xA1\xD0\xA2", u"ТЕКСТ", ""},
        {"\xD0\xBD\xD0", u"н", "\xD0"},           // Cyrillic cut after its first byte
        {"a\xE2\x84", u"a", "\xE2\x84"},          // № cut after two of three
        {"\xF0\x9F\x98", u"", "\xF0\x9F\x98"},    // an emoji cut short
        {"\xF0\x9F\x98\x80", u"\U0001F600", ""},  // and whole: a surrogate pair
        {"x\xFFy\x80", u"x\uFFFDy\uFFFD", ""},    // not UTF-8
        {"\xC0\xAF!", u"\uFFFD!", ""},            // an overlong form
    };
    for (const Case& c : cases) {
        std::string pending = c.bytes;
        EXPECT_EQ(TakeUtf16(pending), c.text) << c.bytes;
        EXPECT_EQ(pending, c.left) << c.bytes;
    }
}

TEST(ConsoleText, ACharacterSplitOverWritesComesOutOnce) {
    const std::string message =
        "korvat-gxt: \xD0\xBD\xD0\xB5\xD1\x82 \xE2\x84\x96"
        "1\n";
    for (std::size_t cut = 0; cut <= message.size(); ++cut) {
        std::string pending = message.substr(0, cut);
        std::u16string text = TakeUtf16(pending);
        pending += message.substr(cut);
        text += TakeUtf16(pending);
        EXPECT_EQ(text, u"korvat-gxt: нет №1\n") << cut;
        EXPECT_TRUE(pending.empty());
    }
}

}  // namespace
}  // namespace korvat::cli
