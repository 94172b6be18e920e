#pragma once
// What tells the two exchange formats apart: the first field of a line, the
// order of the lines on export, how a line's key finds its entries on import,
// and the file extension. Everything else is shared.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/SA_GXT.h"
#include "interchange/text_exchange.h"

namespace korvat {

struct ExchangeRules {
    const char* Extension;
    bool DisplayOrder;  // lines follow Order (true) or Keys (false)
    void (*AppendKey)(std::string& out, const KeyView& key);
    // The hash whose entries a line's key designates; nullopt when none can match.
    std::optional<std::uint32_t> (*HashOfKey)(std::string_view key, bool gtasa);
};

const ExchangeRules& RulesOf(ExchangeFormat format);

// The hash a .txt key stands for: the key must be the hash's key field or,
// for hashes below 0x1000, its HexKeyName form.
std::optional<std::uint32_t> TxtKeyHash(std::string_view key);

}  // namespace korvat
