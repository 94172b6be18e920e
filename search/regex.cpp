/*
 * Compiles a pattern once and then searches subjects with it, writing the offsets of each match
 * into one buffer made along with the pattern. A pattern that does not compile leaves both owned
 * pointers null and the reason in error_, and Find then answers nullopt. Find is const but
 * overwrites that buffer, so two threads must not search with the same Regex at once.
 */
#include "search/regex.h"

#include <pcre2.h>

#include <cstdint>
#include <new>

namespace korvat {

struct Regex::Code {
    pcre2_code* Compiled = nullptr;
    ~Code() { pcre2_code_free(Compiled); }
};

struct Regex::MatchData {
    pcre2_match_data* Data = nullptr;
    ~MatchData() { pcre2_match_data_free(Data); }
};

namespace {

// Words are Unicode letters, digits and "_" (PCRE2_UCP).
std::string Bounded(std::string_view pattern, bool wholeWords) {
    if (!wholeWords) return std::string(pattern);
    // The inner group keeps an alternation whole: without it "a|b" would put the lookbehind on a
    // alone and the lookahead on b alone.
    return "(?<!\\w)(?:" + std::string(pattern) + ")(?!\\w)";
}

}  // namespace

Regex::Regex(std::string_view utf8Pattern, const RegexOptions& options) {
    const std::string pattern = Bounded(utf8Pattern, options.WholeWords);
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (options.IgnoreCase) flags |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                                         pattern.size(), flags, &errorCode, &errorOffset, nullptr);
    if (compiled == nullptr) {
        PCRE2_UCHAR message[256] = {};
        pcre2_get_error_message(errorCode, message, sizeof message);
        error_ = reinterpret_cast<const char*>(message);
        return;
    }
    code_ = std::make_unique<Code>();
    code_->Compiled = compiled;
    match_ = std::make_unique<MatchData>();
    match_->Data = pcre2_match_data_create_from_pattern(compiled, nullptr);
    // code_ already owns the compiled pattern, so it is freed although the destructor does not run
    // after a throw here.
    if (match_->Data == nullptr) throw std::bad_alloc();
}

// Defaulted here, where Code and MatchData are complete: unique_ptr needs that to delete them.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::Find(std::string_view utf8Subject, std::size_t from) const {
    if (!Valid() || from > utf8Subject.size()) return std::nullopt;
    // The subject comes from the program's own conversion, so it is valid
    // UTF-8 whenever the caller keeps to that; PCRE2 checks it all the same.
    const int found = pcre2_match(code_->Compiled, reinterpret_cast<PCRE2_SPTR>(utf8Subject.data()),
                                  utf8Subject.size(), from, 0, match_->Data, nullptr);
    // Negative covers no match and also errors, such as a subject that is not valid UTF-8.
    if (found <= 0) return std::nullopt;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match_->Data);
    RegexMatch match;
    match.Start = offsets[0];
    match.Length = offsets[1] - offsets[0];
    const std::size_t pairs = pcre2_get_ovector_count(match_->Data);
    for (std::size_t group = 1; group < pairs; ++group) {
        const PCRE2_SIZE start = offsets[2 * group];
        // PCRE2 returns the highest group that took part plus one. For (a)|(b)|(c) on "b" found is
        // 3: group 1 is unset, group 2 has a value and group 3 is past the end.
        if (start == PCRE2_UNSET || group >= static_cast<std::size_t>(found))
            match.Groups.emplace_back(std::nullopt);
        else
            match.Groups.emplace_back(std::make_pair(start, offsets[2 * group + 1] - start));
    }
    return match;
}

}  // namespace korvat
