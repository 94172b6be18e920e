#pragma once
// The expected storable characters of a mode, written as a reader would list
// them: runs of bytes and the characters beyond them.

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "transcoding/cp1251.h"

namespace korvat::testing {

struct ByteRun {
    int First;
    int Last;
};

inline std::array<bool, 256> ExpectedStorable(std::initializer_list<ByteRun> runs,
                                              const char* moreUtf8) {
    std::array<bool, 256> storable{};
    for (const ByteRun& run : runs) {
        for (int byte = run.First; byte <= run.Last; ++byte) storable[byte] = true;
    }
    for (const char c : Utf8ToCp1251(moreUtf8)) storable[static_cast<unsigned char>(c)] = true;
    return storable;
}

// "0xAB «" for a failure message.
inline std::string ByteForMessage(int byte) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string text = "0x";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
    return text + " " + Cp1251ToUtf8(std::string(1, static_cast<char>(byte)));
}

}  // namespace korvat::testing
