/*
 * Feeds ParseImportBytes small byte strings and compares the key and text pairs it gives with
 * those written beside them. Parsed turns each ImportLine into a pair of strings, so one EXPECT_EQ
 * per case checks the number of lines, their order and their contents at once. No table takes
 * part, so whether a key names an entry is not asked here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/text_exchange.h"

namespace korvat {
namespace {

struct ParseCase {
    const char* what;
    // A std::string rather than a C string, since one case holds a zero byte; its length is given,
    // 7 bytes for K||a\0b\n.
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> lines;
};

std::vector<std::pair<std::string, std::string>> Parsed(std::string_view bytes) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const ImportLine& line : ParseImportBytes(bytes)) result.emplace_back(line.Key, line.Text);
    return result;
}

TEST(ParseImportBytes, SplitsTrimsAndSkipsLines) {
    // The first "||" splits a line: "K || a || b||c" gives K and "a || b||c". Trimming stops at
    // 0x7F, which therefore stays.
    const ParseCase cases[] = {
        {"nothing", "", {}},
        {"exported lines", "1234 || one\r\n0ABC || \r\n", {{"1234", "one"}, {"0ABC", ""}}},
        {"last line without an end", "A||b\r\nC||d", {{"A", "b"}, {"C", "d"}}},
        {"LF alone ends a line", "A||b\nC||d\n", {{"A", "b"}, {"C", "d"}}},
        {"spaces are optional", "1234||text", {{"1234", "text"}}},
        {"further bars belong to the text", "K || a || b||c", {{"K", "a || b||c"}}},
        {"blank and control bytes trimmed at both ends",
         "\t K \x01|| \x1F text  \x7F\x20\t\r\n",
         {{"K", "text  \x7F"}}},
        {"inner spaces stay", "  MY KEY  ||  two  words  ", {{"MY KEY", "two  words"}}},
        {"CR alone is dropped", "K||ab\rcd\r\n", {{"K", "abcd"}}},
        {"CR alone does not end a line", "A||b\rC||d", {{"A", "bC||d"}}},
        {"CR before CR LF dropped", "K||x\r\r\n", {{"K", "x"}}},
        {"empty and blank lines skipped", "\r\n \r\n\t\n\nK||v\r\n\r\n", {{"K", "v"}}},
        {"lines without bars skipped", "no bars here\r\nK | v\r\nK||v\r\n", {{"K", "v"}}},
        {"empty key", "|| text", {{"", "text"}}},
        {"only bars", "||", {{"", ""}}},
        {"single bar then double", "a|b||c", {{"a|b", "c"}}},
        {"a broken text gives a second line",
         "K || one\r\ntwo || three\r\nfour\r\n",
         {{"K", "one"}, {"two", "three"}}},
        {"zero bytes are ordinary bytes",
         std::string("K||a\0b\n", 7),
         {{"K", std::string("a\0b", 3)}}},
        {"bytes above 0x7F are kept", "\xC0\xC1||\xFF\xA0", {{"\xC0\xC1", "\xFF\xA0"}}},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(Parsed(c.bytes), c.lines) << c.what;
}

}  // namespace
}  // namespace korvat
