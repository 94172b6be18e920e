#pragma once
// Builds file images byte by byte, so that a test shows the exact layout it
// expects.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvat::testing {

class Bytes {
  public:
    Bytes& U32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& Text(std::string_view text) {
        bytes_ += text;
        return *this;
    }
    // A table name padded with zero bytes to 8.
    Bytes& Name8(std::string_view name) {
        bytes_ += name;
        bytes_.append(8 - name.size(), '\0');
        return *this;
    }
    Bytes& Zeros(std::size_t count) {
        bytes_.append(count, '\0');
        return *this;
    }
    const std::string& Str() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace korvat::testing
