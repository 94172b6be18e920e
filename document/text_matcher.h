#pragma once
// Finding a typed text in texts as the screen shows them (Windows-1251
// bytes), under the find options. With every option off a match is a
// byte-exact, case-sensitive occurrence, as Find String and Replace All have
// always compared; each option widens what matches:
// - IgnoreCase: letter case of the code page, Cyrillic included;
// - FoldLookalikes: a Latin letter and the Cyrillic letter of the same shape
//   (A and А, p and р) match each other, since font maps store many Cyrillic
//   letters through the Latin code of their look-alike;
// - WholeWords: a match neither starts nor ends inside a word (letters,
//   digits and "_");
// - RegularExpression: the needle is a PCRE2 pattern over the text in UTF-8;
//   with FoldLookalikes the pattern and the text are both folded to the
//   Latin side first, so a range that folding turns round no longer compiles.
// InOriginal and WrapAround say where a search looks; the matcher ignores them.
//
// A pattern that does not compile is a normal outcome (Valid, Error).

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

class Regex;

struct FindOptions {
    bool IgnoreCase = false;
    bool FoldLookalikes = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    bool InOriginal = false;  // search the original's texts instead of the translation's
    bool WrapAround = false;  // after the last table go on from the first
    bool operator==(const FindOptions&) const = default;
};

// Where a match lies in a text, in bytes.
struct TextSpan {
    std::size_t Start = 0;
    std::size_t Length = 0;
    bool operator==(const TextSpan&) const = default;
};

// What the filter over the entry list compares with: letter case ignored and
// look-alikes folded.
FindOptions FilterOptions();

class TextMatcher {
  public:
    TextMatcher(std::string_view needle, const FindOptions& options);
    ~TextMatcher();
    TextMatcher(TextMatcher&&) noexcept;
    TextMatcher& operator=(TextMatcher&&) noexcept;

    // False for an empty needle or a pattern that does not compile.
    bool Valid() const;
    // Why the pattern does not compile (UTF-8); empty otherwise.
    const std::string& Error() const { return error_; }
    const FindOptions& Options() const { return options_; }

    // The first match at or after `from`; an empty match is never one.
    std::optional<TextSpan> Find(std::string_view text, std::size_t from = 0);
    bool Contains(std::string_view text) { return Find(text).has_value(); }
    // Every match, left to right; each starts after the end of the one before.
    std::vector<TextSpan> FindAll(std::string_view text);

    // The text with every match of FindAll replaced. The replacement is taken
    // as it stands, except with a regular expression, where $0..$9 stand for
    // the match and its groups and $$ for "$". `changed`, when given, gets
    // where the replacements lie in the result.
    std::string ReplaceAll(std::string_view text, std::string_view replacement,
                           std::vector<TextSpan>* changed = nullptr);

  private:
    struct Hit {
        TextSpan Span;
        std::vector<std::optional<TextSpan>> Groups;  // a regular expression's
    };
    std::vector<Hit> Hits(std::string_view text, std::size_t from, bool firstOnly);
    void PlainHits(std::string_view text, std::size_t from, bool firstOnly, std::vector<Hit>& hits);
    void RegexHits(std::string_view text, std::size_t from, bool firstOnly, std::vector<Hit>& hits);
    std::string Expanded(std::string_view text, std::string_view replacement, const Hit& hit) const;
    std::string_view Folded(std::string_view text);

    FindOptions options_;
    std::string needle_;  // folded
    std::array<unsigned char, 256> fold_{};
    bool identity_ = true;
    std::string folded_;  // the last text folded
    std::unique_ptr<Regex> regex_;
    std::string error_;
    // A regular expression's subject in UTF-8, and for each of its bytes the
    // text's byte it came from (one past the end at the end).
    std::string utf8_;
    std::vector<std::size_t> byteOf_;
};

// Whether a Windows-1251 byte belongs to a word: a Latin or Cyrillic letter
// of the code page, a digit or "_".
bool IsWordByte(unsigned char byte);

}  // namespace korvat
