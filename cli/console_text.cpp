#include "cli/console_text.h"

#include <cstddef>
#include <string_view>

#include "transcoding/utf8.h"

namespace korvat::cli {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The length a UTF-8 sequence with this first byte has; 1 for any other byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Where a sequence cut short by the end of `bytes` begins; bytes.size() when
// the bytes end whole.
std::size_t CutShortStart(std::string_view bytes) {
    const std::size_t back = bytes.size() < 3 ? bytes.size() : 3;
    for (std::size_t i = 1; i <= back; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        return SequenceLength(byte) > i ? bytes.size() - i : bytes.size();
    }
    return bytes.size();
}

}  // namespace

std::u16string TakeUtf16(std::string& pending) {
    const std::string_view whole(pending);
    const std::string_view ready = whole.substr(0, CutShortStart(whole));
    std::u16string text;
    text.reserve(ready.size());
    for (std::size_t pos = 0; pos < ready.size();) {
        const char32_t code = NextUtf8CodePoint(ready, pos);
        if (code == kNotUtf8) {
            text.push_back(kReplacement);
        } else if (code > 0xFFFF) {
            text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
    pending.erase(0, ready.size());
    return text;
}

}  // namespace korvat::cli
