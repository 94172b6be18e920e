// What gettext's tools write reads back as the messages it means; anything
// else is an error at its line.
#include "interchange/po_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/po_strings.h"

namespace korvat {
namespace {

// Holds just the fields the tests compare, leaving out the keyword line numbers, so expected rows
// don't depend on how the input is laid out. It is an aggregate whose last member has a default: a
// row such as {"-", "a", "b"} means not fuzzy.
struct Read {
    std::string Context;  // "-" for none
    std::string Id, Str;
    bool Fuzzy = false;
    bool operator==(const Read&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Read. A
// failed comparison then shows a message as [T/1|a|b|1], the last field being the fuzzy flag.
std::ostream& operator<<(std::ostream& out, const Read& read) {
    return out << "[" << read.Context << "|" << read.Id << "|" << read.Str << "|" << read.Fuzzy
               << "]";
}

// Parses input that is expected to be good and flattens its messages in their order, so that a
// whole file can be compared with one EXPECT_EQ.
std::vector<Read> Messages(std::string_view bytes) {
    const PoContents contents = ParsePo(bytes);
    // The streamed operands are evaluated only when the check fails, that is when Error holds a
    // value, so dereferencing it here is fine. It has to be EXPECT: the ASSERT macros return
    // without a value, which a function returning a vector does not allow.
    EXPECT_FALSE(contents.Error) << contents.Error->Line << ": " << contents.Error->Message;
    std::vector<Read> read;
    for (const PoMessage& m : contents.Messages) {
        // An absent context becomes "-", which keeps it apart from a context that is present but
        // empty. A case must not use "-" as a real context, since the two would compare equal.
        read.push_back({m.Context.value_or("-"), m.Id, m.Str, m.Fuzzy});
    }
    return read;
}

// In the escapes case an octal escape takes at most three digits: \0337 is byte 0x1B followed by
// the character 7, and \60 is the digit 0. The expected literal is split after \x1b because a C++
// hex escape would otherwise swallow the 7 as well.
TEST(PoReader, ReadsWhatGettextWrites) {
    const struct {
        const char* what;
        // Built from a plain literal, so the text ends at its first zero byte; a case that needs
        // one must pass the length explicitly.
        std::string bytes;
        std::vector<Read> expected;
    } cases[] = {
        {"header and an entry",
         "msgid \"\"\nmsgstr \"Project-Id-Version: MAIN\\n\"\n\nmsgctxt \"MAIN/AB\"\nmsgid \"a\"\n"
         "msgstr \"b\"\n",
         {{"-", "", "Project-Id-Version: MAIN\n"}, {"MAIN/AB", "a", "b"}}},
        {"strings continued over lines, as msgcat wraps them",
         "msgctxt \"MA\"\n  \"IN/AB\"\nmsgid \"\"\n\"one \"\n\"two\"\nmsgstr "
         "\"\"\n\"x\"\n\t\"y\"\n",
         {{"MAIN/AB", "one two", "xy"}}},
        {"several strings on one line",
         "msgid \"a\" \"b\"\nmsgstr \"c\"\"d\"\n",
         {{"-", "ab", "cd"}}},
        {"CR LF line ends and no line end at the end",
         "msgctxt \"T/1\"\r\nmsgid \"a\"\r\nmsgstr \"b\"\r\n\r\nmsgctxt \"T/2\"\r\nmsgid "
         "\"c\"\r\nmsgstr \"d\"",
         {{"T/1", "a", "b"}, {"T/2", "c", "d"}}},
        {"comments and flags anywhere; fuzzy among other flags",
         "# translator\n#. extracted\n#: ref.c:1\n#, c-format,  fuzzy\n#| msgid \"old\"\n"
         "msgctxt \"T/1\"\n# between\nmsgid \"a\"\n#, fuzzy\nmsgstr \"b\"\n#, no-wrap\n"
         "msgid \"c\"\nmsgstr \"d\"\n",
         {{"T/1", "a", "b", true}, {"-", "c", "d"}}},
        {"a flag between msgid and msgstr marks that entry",
         "msgid \"a\"\n#, fuzzy\nmsgstr \"b\"\n",
         {{"-", "a", "b", true}}},
        {"a comment after a complete entry ends it: the flag marks the next entry",
         "msgid \"a\"\nmsgstr \"b\"\n#, fuzzy\nmsgid \"c\"\nmsgstr \"d\"\n"
         "msgctxt \"T/1\"\nmsgid \"e\"\nmsgstr \"f\"\n#, fuzzy\nmsgctxt \"T/2\"\nmsgid \"g\"\n"
         "msgstr \"h\"\n",
         {{"-", "a", "b"}, {"-", "c", "d", true}, {"T/1", "e", "f"}, {"T/2", "g", "h", true}}},
        {"fuzzy must be a flag of its own",
         "#, fuzzyness\nmsgid \"a\"\nmsgstr \"b\"\n",
         {{"-", "a", "b"}}},
        {"obsolete entries are skipped",
         "#~ msgctxt \"T/9\"\n#~ msgid \"old\"\n#~ msgstr \"gone\"\n#~ msgid_plural \"x\"\n"
         "msgid \"a\"\nmsgstr \"b\"\n#~| msgid \"prev\"\n",
         {{"-", "a", "b"}}},
        {"escapes of C and gettext",
         "msgid \"\\\\ \\\" \\n \\t \\r \\a \\b \\f \\v \\' \\?\"\n"
         "msgstr \"\\001\\0337\\177 \\x41\\x7e \\101\\60\"\n",
         {{"-", "\\ \" \n \t \r \a \b \f \v ' ?",
           "\x01\x1b"
           "7\x7f A~ A0"}}},
        {"raw control bytes and UTF-8 inside strings, as msgcat leaves them",
         "msgid \"a\x01\tb\"\nmsgstr \"\xD0\x96\x7F\"\n",
         {{"-", "a\x01\tb", "\xD0\x96\x7F"}}},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBFmsgid \"a\"\nmsgstr \"b\"\n", {{"-", "a", "b"}}},
        {"keywords with their string on the next line",
         "msgid\n\"a\"\nmsgstr\n\"b\"\n",
         {{"-", "a", "b"}}},
        {"nothing at all", "", {}},
        {"only comments and blank lines", "# a\n\n  \n#, fuzzy\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Messages(c.bytes), c.expected) << c.what;
}

TEST(PoReader, KeywordLinesAreKept) {
    const PoContents contents =
        ParsePo("\n# c\nmsgctxt \"T/1\"\n\nmsgid \"a\"\n\"b\"\nmsgstr \"\"\n\"x\"\n");
    // Fatal, because the checks below index the first message.
    ASSERT_EQ(contents.Messages.size(), 1u);
    EXPECT_EQ(contents.Messages[0].ContextLine, 3);
    EXPECT_EQ(contents.Messages[0].IdLine, 5);
    EXPECT_EQ(contents.Messages[0].StrLine, 7);
}

TEST(PoReader, ErrorsNameTheirLine) {
    const struct {
        std::string bytes;
        int line;
        // The start of the expected message; an empty one means that the input must parse, and the
        // row's line is then not checked.
        const char* message;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\"\nmsgid_plural \"c\"\n", 3, "a plural entry (msgid_plural)"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", 2, "a plural entry (msgid_plural)"},
        {"msgid \"a\"\nmsgstr[0] \"b\"\n", 2, "a plural entry (msgstr[0])"},
        {"msgid \"a\"\nmsgstr \"b\n", 2, "syntax error: a string not closed on its line"},
        {"msgid \"a\"\n\nmsgstr \"\\q\"\n", 3, "syntax error: an invalid escape sequence \"\\q\""},
        {"msgid \"a\"\nmsgstr \"\\777\"\n", 2, "syntax error: an invalid escape sequence"},
        {"msgid \"a\"\nmsgstr \"\\x\"\n", 2, "syntax error: an invalid escape sequence \"\\x\""},
        {"msgid \"a\"\nmsgstr \"b\" c\n", 2, "syntax error: unexpected \"c\" after msgstr"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", 3, "syntax error: a second msgstr"},
        {"msgstr \"b\"\n", 1, "syntax error: msgstr without msgid"},
        {"msgctxt \"T/1\"\nmsgstr \"b\"\n", 2, "syntax error: msgstr without msgid"},
        {"msgid \"a\"\nmsgctxt \"T/1\"\nmsgstr \"b\"\n", 2,
         "syntax error: msgctxt must come before msgid"},
        {"msgid \"a\"\nmsgid \"b\"\n", 2, "syntax error: msgstr expected before msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\n\n\"c\"\n", 4, ""},  // continues msgstr: no error
        {"\"c\"\nmsgid \"a\"\nmsgstr \"b\"\n", 1, "syntax error: a string outside an entry"},
        // as msgfmt: a comment ends the entry, so a string after it belongs to none
        {"msgid \"a\"\nmsgstr \"b\"\n# note\n\"c\"\n", 4,
         "syntax error: a string outside an entry"},
        {"msgid \"a\"\nmsgstr \"b\"\ndomain \"d\"\n", 3,
         "syntax error: unknown keyword \"domain\""},
        {"msgid \"a\"\nmsgstr \"b\"\n= \"d\"\n", 3, "syntax error: unexpected \"=\""},
        {"msgid \"a\"\n", 1, "syntax error: msgstr expected after msgid"},
        {"msgctxt \"T/1\"\n", 1, "syntax error: msgid expected after msgctxt"},
        {"msgid \"a\"\nmsgstr\n", 2, "syntax error: a string expected after msgstr"},
        {"msgid\nmsgstr \"b\"\n", 1, "syntax error: a string expected after msgid"},
    };
    for (const auto& c : cases) {
        const PoContents contents = ParsePo(c.bytes);
        // Handled first because starts_with holds for any message when the prefix is empty, so an
        // empty text could not tell one error from another. The std::string makes this a test of
        // the content, not of the pointer.
        if (std::string(c.message).empty()) {
            EXPECT_FALSE(contents.Error) << c.bytes;
            continue;
        }
        // Must be fatal since Error is dereferenced next; a failure here also ends the test before
        // the remaining rows.
        ASSERT_TRUE(contents.Error) << c.bytes;
        EXPECT_EQ(contents.Error->Line, c.line) << c.bytes;
        // Only a prefix is compared, so a row may stop short of the quoted detail, as the \777 row
        // does.
        EXPECT_TRUE(contents.Error->Message.starts_with(c.message))
            << c.bytes << " gave: " << contents.Error->Message;
    }
}

TEST(PoStrings, OneLineCStringsWithOctalForOtherControls) {
    // Control characters without a short escape become three octal digits: 0x1B is 27, or 3 * 8 +
    // 3, hence \033.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"plain ~r~ text", "\"plain ~r~ text\""},
        {"\\ \" \n \t \r", "\"\\\\ \\\" \\n \\t \\r\""},
        {std::string("\x01\x04\x1b\x1f\x7f", 5), "\"\\001\\004\\033\\037\\177\""},
        {"\x07"
         "7",
         "\"\\0077\""},  // three digits, so a digit after it stays a digit
        {"\xD0\x96\xC2\x98 \xE2\x84\x96", "\"\xD0\x96\xC2\x98 \xE2\x84\x96\""},  // UTF-8 as it is
    };
    for (const auto& [text, written] : cases) {
        // Fresh for each row, because AppendPoString adds to what the string already holds.
        std::string out;
        AppendPoString(out, text);
        EXPECT_EQ(out, written);
        // and the reader gives the text back
        const PoContents read = ParsePo("msgid " + written + "\nmsgstr \"\"\n");
        // The empty msgstr in the parsed text is required, as a msgid alone is a syntax error. The
        // empty text is included: msgid "" must still give one message.
        ASSERT_EQ(read.Messages.size(), 1u) << written;
        EXPECT_EQ(read.Messages[0].Id, text);
    }
}

// The hash is written in upper-case hex, padded to two digits, and the occurrence in decimal, left
// out when it is 1. Table names go from Windows-1251 to UTF-8, so the three bytes D2 C5 CA become
// six.
TEST(PoStrings, ContextNamesTableAndKeyInOneSpelling) {
    EXPECT_EQ(PoContext("MAIN", 0x0BADF00D), "MAIN/BADF00D");
    EXPECT_EQ(PoContext("MAIN", 0x5), "MAIN/05");
    EXPECT_EQ(PoContext("\xD2\xC5\xCA", 0xABC), "\xD0\xA2\xD0\x95\xD0\x9A/ABC");
    EXPECT_EQ(PoContext("MAIN", 0x5, 1), "MAIN/05");
    EXPECT_EQ(PoContext("MAIN", 0x5, 2), "MAIN/05#2");
    EXPECT_EQ(PoContext("MAIN", 0x5, 12), "MAIN/05#12");

    // The way back accepts only the spelling PoContext writes, so one entry cannot have two
    // contexts. The hash follows the last slash, and # separates an occurrence only after it:
    // A/B/FF is table A/B, and A#1/05#3 is table A#1 with occurrence 3. An empty table name is
    // allowed; numbers too large are refused, such as nine hex digits.
    const struct {
        const char* context;
        bool valid;
        const char* table;
        std::uint32_t hash;
        std::size_t occurrence = 1;
    } cases[] = {
        {"MAIN/BADF00D", true, "MAIN", 0x0BADF00D},
        {"MAIN/05#2", true, "MAIN", 5, 2},
        {"MAIN/05#12", true, "MAIN", 5, 12},
        {"A#1/05#3", true, "A#1", 5, 3},
        {"MAIN/05#1", false, "", 0},  // the first has no number
        {"MAIN/05#02", false, "", 0},
        {"MAIN/05#0", false, "", 0},
        {"MAIN/05#", false, "", 0},
        {"MAIN/05#2a", false, "", 0},
        {"MAIN/#2", false, "", 0},
        {"MAIN/05#99999999999", false, "", 0},
        {"MAIN/05", true, "MAIN", 5},
        {"A/B/FF", true, "A/B", 0xFF},
        {"/10", true, "", 0x10},
        {"\xD0\xA2\xD0\x95\xD0\x9A/ABC", true, "\xD2\xC5\xCA", 0xABC},
        {"MAIN/5", false, "", 0},         // HexKeyName has two digits at least
        {"MAIN/0BADF00D", false, "", 0},  // no leading zeros
        {"MAIN/badf00d", false, "", 0},
        {"MAIN/123456789", false, "", 0},
        {"MAIN/", false, "", 0},
        {"MAIN", false, "", 0},
        {"MAIN/ 10", false, "", 0},
        {"\xF0\x9F\x98\x80/10", false, "", 0},  // a table name Windows-1251 cannot hold
    };
    for (const auto& c : cases) {
        const auto name = ParsePoContext(c.context);
        // Comparing the two flags covers both directions: once this passes, an empty name means
        // the row expected a refusal, and its other fields are only fillers.
        ASSERT_EQ(name.has_value(), c.valid) << c.context;
        if (!name) continue;
        EXPECT_EQ(name->TableName, c.table) << c.context;
        EXPECT_EQ(name->Hash, c.hash) << c.context;
        EXPECT_EQ(name->Occurrence, c.occurrence) << c.context;
    }
}

}  // namespace
}  // namespace korvat
