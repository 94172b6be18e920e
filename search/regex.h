#pragma once
// A regular expression over UTF-8 text (PCRE2 with Unicode letters and
// letter case), the one place the program reaches PCRE2. A pattern that does
// not compile is a normal outcome: the expression is then invalid and says
// why.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

struct RegexOptions {
    bool IgnoreCase = false;  // Unicode letter case, Cyrillic included
    bool WholeWords = false;  // the match neither starts nor ends inside a word
};

// Byte offsets in the subject; a group that took no part has no value.
struct RegexMatch {
    std::size_t Start = 0;
    std::size_t Length = 0;
    std::vector<std::optional<std::pair<std::size_t, std::size_t>>> Groups;  // 1.., (start, length)
};

class Regex {
  public:
    Regex(std::string_view utf8Pattern, const RegexOptions& options);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool Valid() const { return code_ != nullptr; }
    // Why the pattern did not compile (with the offset of the fault), empty when valid.
    const std::string& Error() const { return error_; }

    // The first match that starts at or after `from` (a byte offset at a
    // character's start); nullopt when none, or when the expression is invalid.
    std::optional<RegexMatch> Find(std::string_view utf8Subject, std::size_t from) const;

  private:
    struct Code;
    struct MatchData;
    std::unique_ptr<Code> code_;
    std::unique_ptr<MatchData> match_;
    std::string error_;
};

}  // namespace korvat
