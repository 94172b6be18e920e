/*
 * Turns glossary CSV text into a Glossary, one line at a time. Each line is split into raw fields,
 * the fields are trimmed, converted to Windows-1251 and checked as a term, and the terms are
 * handed over together at the end. A bad line throws through the `fail` callback, so the caller
 * gets either every term or none.
 */
#include "interchange/glossary_file.h"

#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "filesystem/file_io.h"
#include "interchange/utf8_lines.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

// The fields of one CSV line; nullopt when a quoted field is not closed.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    // Starting with one field makes a trailing comma count: `a,b,` gives three fields, the last
    // one empty.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                // A doubled quote stands for one: `"a""b"` reads as a"b. The extra step passes
                // over the second quote, which would otherwise close the field.
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().find_first_not_of(" \t") == std::string::npos) {
            fields.back().clear();  // blanks before the opening quote
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            // A quote after other text lands here as an ordinary character, so `5" gun` keeps it.
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The term of one line's fields; `fail` throws with the line's number.
template <typename Fail>
GlossaryTerm TermOf(const std::vector<std::string>& fields, const Fail& fail) {
    // A note with an unquoted comma makes a fourth field and is refused here rather than cut
    // short.
    if (fields.size() < 2 || fields.size() > 3) fail("a term is english,russian[,note]");
    const auto cp1251 = [&](const std::string& text) {
        Cp1251FromUtf8 bytes = Utf8ToCp1251Exact(Trimmed(text));
        if (bytes.Failure) fail("a character Windows-1251 cannot hold");
        return bytes.Bytes;
    };
    GlossaryTerm term;
    term.English = cp1251(fields[0]);
    if (term.English.empty()) fail("the English term is empty");
    const std::string renderings = cp1251(fields[1]);
    // With `a||b`, `at` goes 0, 2, 3, 5: the empty middle piece is skipped, and capping `bar` at
    // the size takes `at` past the end after the last piece.
    for (std::size_t at = 0; at <= renderings.size();) {
        const std::size_t bar = std::min(renderings.find('|', at), renderings.size());
        if (std::string one = Trimmed(renderings.substr(at, bar - at)); !one.empty())
            term.Renderings.push_back(std::move(one));
        at = bar + 1;
    }
    if (term.Renderings.empty()) fail("the term has no rendering");
    if (fields.size() == 3) term.Note = cp1251(fields[2]);
    return term;
}

}  // namespace

Glossary ParseGlossaryCsv(std::string_view utf8, const std::filesystem::path& source) {
    std::vector<GlossaryTerm> terms;
    ForEachUtf8Line(utf8, [&](std::string_view line, std::size_t number) {
        // The first line is skipped whatever it holds.
        if (number == 1 || line.find_first_not_of(" \t") == std::string_view::npos) return;
        const auto fail = [&](const std::string& why) { ThrowLineError(source, number, why); };
        const auto fields = Fields(line);
        if (!fields) fail("a quoted field is not closed");
        terms.push_back(TermOf(*fields, fail));
    });
    return Glossary(std::move(terms));
}

Glossary ReadGlossaryFile(const std::filesystem::path& file) {
    return ParseGlossaryCsv(files::ReadWholeFile(file), file);
}

}  // namespace korvat
