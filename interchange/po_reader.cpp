/*
 * Parses the bytes of a PO file into messages, line by line, up to the first syntax error. A
 * keyword opens a field, and the quoted strings after it are unescaped and joined into that field,
 * over as many lines as they take. An entry is complete once its msgstr has a string, and it moves
 * to the result when a comment, another msgctxt or msgid, or the end of the file follows. Fuzzy
 * flags and export hashes met between entries wait for the next one to begin. Messages completed
 * before an error are returned along with it.
 */
#include "interchange/po_reader.h"

#include <algorithm>
#include <utility>

#include "interchange/message_quote.h"
#include "interchange/po_strings.h"
#include "transcoding/utf8.h"

namespace korvat {

namespace {

// The carriage return is a blank here, so lines ending in CR LF read like those ending in LF. The
// line feed is missing because Run has already split the text at it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The brackets belong to the set so that msgstr[0] is read as one word, which Keyword can then
// report as a plural form.
bool IsKeywordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '[' || c == ']';
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

int OctalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte a simple escape stands for, or -1.
int SimpleEscape(char c) {
    // Octal digits and x are left to Escape, which reads the digits that follow. Every byte
    // returned here is above zero, so -1 cannot be mistaken for one.
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'v':
            return '\v';
        case '\\':
            return '\\';
        case '"':
            return '"';
        case '\'':
            return '\'';
        case '?':
            return '?';
        default:
            return -1;
    }
}

// The first character of `text` (one byte when it is not UTF-8), quoted.
std::string QuotedFirst(std::string_view text) {
    // Expects a text that is not empty; both callers have checked that.
    std::size_t end = 0;
    NextUtf8CodePoint(text, end);
    return QuotedForMessage(text.substr(0, end));
}

// A keyword for a message: it holds only keyword characters, but may be long.
std::string Shown(std::string_view keyword) {
    // Keyword characters are ASCII, so a cut at a byte count cannot split a character.
    if (keyword.size() <= kQuotedCharacters) return std::string(keyword);
    return std::string(keyword.substr(0, kQuotedCharacters)) + "...";
}

// The field being read, which decides what keyword may come next. None means no entry is open; an
// entry then passes through Context, Id and Str, or starts at Id when it has no msgctxt.
enum class Field { None, Context, Id, Str };

const char* FieldKeyword(Field field) {
    switch (field) {
        case Field::Context:
            return "msgctxt";
        case Field::Id:
            return "msgid";
        case Field::Str:
            return "msgstr";
        case Field::None:
            break;
    }
    return "";
}

// The state of one parse. Run moves the result out, so a parser serves a single call. field_ and
// hasString_ together tell how far the entry has come: Str with a string means it is complete.
class PoParser {
  public:
    PoContents Run(std::string_view bytes) {
        // Left in place, the mark would be reported as an unexpected character on the first line.
        if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
        std::size_t start = 0;
        // After a final line feed start equals the size, and one more empty line is read, which
        // does nothing.
        while (start <= bytes.size() && !contents_.Error) {
            const std::size_t lineFeed = bytes.find('\n', start);
            const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
            ++line_;
            ReadLine(bytes.substr(start, end - start));
            if (lineFeed == std::string_view::npos) break;
            start = lineFeed + 1;
        }
        if (!contents_.Error) EndOfFile();
        return std::move(contents_);
    }

  private:
    void ReadLine(std::string_view text) {
        text = SkipBlanks(text);
        if (text.empty()) return;
        if (text.front() == '#') return Comment(text);
        if (text.front() == '"') {
            // A string on a line of its own continues the field opened last, so one must be open.
            if (field_ == Field::None) return Fail("syntax error: a string outside an entry");
            return Strings(text);
        }
        std::size_t length = 0;
        while (length < text.size() && IsKeywordChar(text[length])) ++length;
        if (length == 0) return Fail("syntax error: unexpected " + QuotedFirst(text));
        Keyword(text.substr(0, length));
        // After a refused keyword the field may still be the one before it, which would receive
        // strings that are not its own.
        if (!contents_.Error) Strings(text.substr(length));
    }

    void Comment(std::string_view text) {
        // A comment after a complete entry belongs to the next one.
        if (field_ == Field::Str && hasString_) Finish();
        // Between entries the flag is held for the entry to come; inside an unfinished entry it
        // applies to that entry directly. The hash below is treated the same way.
        if (text.starts_with("#,") && HasFuzzyFlag(text.substr(2))) {
            (field_ == Field::None ? pendingFuzzy_ : current_.Fuzzy) = true;
        } else if (text.starts_with("#.")) {
            if (const auto base = ParsePoBaseComment(text.substr(2)))
                (field_ == Field::None ? pendingBase_ : current_.Base) = base;
        }
        // Every other comment, obsolete entries ("#~") included, changes nothing.
    }

    // Compares whole flags between commas, without the blanks around them: " c-format, fuzzy"
    // matches, while "not-fuzzy" does not.
    static bool HasFuzzyFlag(std::string_view flags) {
        while (!flags.empty()) {
            const std::size_t comma = flags.find(',');
            std::string_view flag = SkipBlanks(flags.substr(0, comma));
            while (!flag.empty() && IsBlank(flag.back())) flag.remove_suffix(1);
            if (flag == "fuzzy") return true;
            if (comma == std::string_view::npos) break;
            flags.remove_prefix(comma + 1);
        }
        return false;
    }

    void Keyword(std::string_view keyword) {
        // The keyword before this one must have received a string, though an empty "" is enough.
        // The error gives that keyword's line, not this one.
        if (field_ != Field::None && !hasString_) return MissingString();
        if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            return Fail("a plural entry (" + Shown(keyword) + "): a GXT text has only one form");
        }
        if (keyword == "msgctxt") {
            // Finish puts field_ back to None, so the next test fails only when msgctxt appears
            // inside an entry that has no msgstr yet.
            if (field_ == Field::Str) Finish();
            if (field_ != Field::None) return Fail("syntax error: msgctxt must come before msgid");
            Begin();
            current_.Context.emplace();
            current_.ContextLine = line_;
            field_ = Field::Context;
        } else if (keyword == "msgid") {
            if (field_ == Field::Str) Finish();
            if (field_ == Field::Id) return Fail("syntax error: msgstr expected before msgid");
            // After a msgctxt the entry has already begun, and beginning it again would erase its
            // context.
            if (field_ == Field::None) Begin();
            current_.IdLine = line_;
            field_ = Field::Id;
        } else if (keyword == "msgstr") {
            if (field_ == Field::Str) return Fail("syntax error: a second msgstr for one msgid");
            if (field_ != Field::Id) return Fail("syntax error: msgstr without msgid");
            current_.StrLine = line_;
            field_ = Field::Str;
        } else {
            return Fail("syntax error: unknown keyword " + QuotedForMessage(keyword));
        }
        hasString_ = false;
        fieldLine_ = line_;
    }

    // Quoted strings up to the end of the line, appended to the current field.
    void Strings(std::string_view text) {
        // Several strings on one line are joined, so "ab" "cd" gives abcd.
        for (text = SkipBlanks(text); !text.empty(); text = SkipBlanks(text)) {
            if (text.front() != '"') {
                return Fail("syntax error: unexpected " + QuotedFirst(text) + " after " +
                            FieldKeyword(field_));
            }
            text.remove_prefix(1);
            if (!String(text)) return;
            hasString_ = true;
        }
    }

    // One string after its opening quote; `text` is left after the closing one.
    bool String(std::string_view& text) {
        std::string& target = Target();
        // Notes where in the joined msgstr this string starts and on which line, before anything
        // is appended. StrLineAt finds the line of a fault from these pieces.
        if (field_ == Field::Str) current_.StrPieces.push_back({target.size(), line_});
        std::size_t i = 0;
        while (i < text.size() && text[i] != '"') {
            if (text[i] != '\\') {  // a run of plain characters, up to a quote or an escape
                std::size_t stop = i;
                while (stop < text.size() && text[stop] != '"' && text[stop] != '\\') ++stop;
                target.append(text.substr(i, stop - i));
                i = stop;
                continue;
            }
            const std::size_t backslash = i;
            // A backslash as the last character of the line leaves i at the end, so the string is
            // reported as not closed.
            if (++i == text.size()) break;
            const int escaped = Escape(text, backslash, i);
            if (escaped < 0) return false;
            target += static_cast<char>(escaped);
        }
        if (i == text.size()) {
            Fail("syntax error: a string not closed on its line");
            return false;
        }
        text.remove_prefix(i + 1);
        return true;
    }

    // The byte of the escape at text[i] (after the backslash at
    // text[backslash]); advances past it. An invalid one is reported as
    // written, up to where it went wrong.
    int Escape(std::string_view text, std::size_t backslash, std::size_t& i) {
        if (const int simple = SimpleEscape(text[i]); simple >= 0) {
            ++i;
            return simple;
        }
        int value = 0;
        if (OctalValue(text[i]) >= 0) {
            // Takes up to three octal digits: \101 is 64 + 0 + 1 = 65, the letter A. Three digits
            // can exceed a byte, as \400 does with 256, and then the code falls through to the
            // error.
            for (int digits = 0; digits < 3 && i < text.size() && OctalValue(text[i]) >= 0;
                 ++digits) {
                value = value * 8 + OctalValue(text[i++]);
            }
            if (value <= 0xFF) return value;
        } else if (text[i] == 'x' && i + 1 < text.size() && HexValue(text[i + 1]) >= 0) {
            // Takes at most two digits, so the value always fits a byte: \x414 gives 0x41 followed
            // by the plain character 4. An x without a digit after it is an invalid escape.
            ++i;
            for (int digits = 0; digits < 2 && i < text.size() && HexValue(text[i]) >= 0;
                 ++digits) {
                value = value * 16 + HexValue(text[i++]);
            }
            return value;
        } else {
            NextUtf8CodePoint(text, i);  // the character after the backslash
        }
        Fail("syntax error: an invalid escape sequence " +
             QuotedForMessage(text.substr(backslash, i - backslash)));
        return -1;
    }

    // Called only while a field is open. Keyword creates the context string before it sets field_
    // to Context, so the dereference has a value.
    std::string& Target() {
        switch (field_) {
            case Field::Context:
                return *current_.Context;
            case Field::Id:
                return current_.Id;
            default:
                return current_.Str;
        }
    }

    // The marks collected before the entry are handed to it and cleared, so that they do not pass
    // on to the one after.
    void Begin() {
        current_ = PoMessage{};
        current_.Fuzzy = pendingFuzzy_;
        current_.Base = pendingBase_;
        pendingFuzzy_ = false;
        pendingBase_.reset();
    }

    void Finish() {
        contents_.Messages.push_back(std::move(current_));
        current_ = PoMessage{};
        field_ = Field::None;
    }

    // Closes the last entry, which has no following line to do so. An incomplete one is reported
    // at its last keyword instead of at the end of the file. Marks from trailing comments are
    // dropped when no entry follows.
    void EndOfFile() {
        if (field_ == Field::None) return;
        if (!hasString_) return MissingString();
        if (field_ != Field::Str) {
            return FailAt(fieldLine_, field_ == Field::Id
                                          ? "syntax error: msgstr expected after msgid"
                                          : "syntax error: msgid expected after msgctxt");
        }
        Finish();
    }

    void MissingString() {
        FailAt(fieldLine_,
               std::string("syntax error: a string expected after ") + FieldKeyword(field_));
    }

    void Fail(std::string message) { FailAt(line_, std::move(message)); }
    void FailAt(int line, std::string message) {
        // Keeps the first error, so a later one cannot hide where the trouble began.
        if (!contents_.Error) contents_.Error = PoReadError{line, std::move(message)};
    }

    PoContents contents_;
    PoMessage current_;
    Field field_ = Field::None;
    bool hasString_ = false;
    // Read while no entry is open; Begin takes these over.
    bool pendingFuzzy_ = false;
    std::optional<std::uint32_t> pendingBase_;
    int line_ = 0;
    int fieldLine_ = 0;  // the line of the current field's keyword
};

}  // namespace

PoContents ParsePo(std::string_view bytes) { return PoParser().Run(bytes); }

int PoMessage::StrLineAt(std::size_t offset) const {
    int line = StrLine;
    for (const PoPiece& piece : StrPieces) {
        if (piece.Offset > offset) break;
        line = piece.Line;
    }
    return line;
}

}  // namespace korvat
