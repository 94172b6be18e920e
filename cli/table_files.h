#pragma once
// Table names come from the GXT file, so they are outside input. Only a name
// that is a plain file name on Windows and on Linux alike becomes the name of
// an exchange file; everything else is refused before any path is made.

#include <filesystem>
#include <string>
#include <string_view>

#include "interchange/text_exchange.h"

namespace korvat::cli {

// Empty when `tableName` (Windows-1251 bytes) can name a file; otherwise why
// it cannot, for the message.
std::string UnsafeFileNameReason(std::string_view tableName);

// A path from UTF-8 text (command-line arguments, converted names), so that
// Cyrillic names mean the same file on Windows and on Linux.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// dir / (table name + ".txt" or ".ntxt", or another extension). The name
// must have passed UnsafeFileNameReason.
std::filesystem::path ExchangeFilePath(const std::filesystem::path& dir, std::string_view tableName,
                                       ExchangeFormat format);
std::filesystem::path ExchangeFilePath(const std::filesystem::path& dir, std::string_view tableName,
                                       std::string_view extension);

// A table name for the terminal: UTF-8, with control bytes shown as \xNN so
// that a name from a file can never move the cursor or change colours.
std::string PrintableName(std::string_view tableName);

}  // namespace korvat::cli
