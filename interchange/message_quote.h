#pragma once
// What a message quotes from a file: the file's text in double quotes, at
// most kQuotedCharacters characters of it (then "..." after the closing
// quote), with every byte that could disturb a terminal or a message box
// written as an escape: "\n", "\r", "\t", "\xNN" for the other control bytes
// and for bytes that are not UTF-8, "\uNNNN" for the C1 controls. Whatever
// the file holds, a message stays short and printable.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvat {

inline constexpr std::size_t kQuotedCharacters = 80;

// `text` is meant to be UTF-8; bytes that are not are shown escaped.
std::string QuotedForMessage(std::string_view text);

}  // namespace korvat
