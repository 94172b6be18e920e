#pragma once
// Key hashes of the two game variants and the key-name rule.

#include <cstdint>
#include <string_view>

namespace korvat {

// CRC-32/JAMCRC over the bytes as given (GTA SA).
std::uint32_t Crc32KeyHash(std::string_view name);
// One-at-a-time over the name with A..Z folded to a..z (GTA IV).
std::uint32_t JenkinsKeyHash(std::string_view name);
// The key hash of the mode: GTA SA when `gtasa`, else GTA IV.
std::uint32_t KeyHash(std::string_view name, bool gtasa);

bool IsValidKeyName(std::string_view name, bool gtasa);
// The message shown when IsValidKeyName fails (UTF-8).
const char* InvalidKeyNameMessage(bool gtasa);

}  // namespace korvat
