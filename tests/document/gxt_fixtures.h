/*
 * Builds small GXT files byte by byte as strings, so that a test decides the value of each field,
 * and compares two documents entry by entry. The helpers for numbers, bytes and names return
 * pieces that callers join in file order. The two ready files hold the same table, hashes and
 * texts in the 8-bit and the 16-bit form, so one set of expectations can serve both.
 */
#pragma once
// GXT bytes and documents built in code for the document tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/document_check.h"
#include "tests/support/gxt_builders.h"

namespace korvat::testing {

// Lowest byte first on any host: 12 becomes 0C 00 00 00. The braces make a list of four chars, so
// zero bytes stay in the string.
inline std::string Le32(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Longer names are cut and shorter ones filled with zeros, so a name of exactly eight letters has
// no terminator.
inline std::string Name8(const std::string& name) {
    std::string padded = name.substr(0, 8);
    padded.resize(8, '\0');
    return padded;
}

// The 64-byte file: table MAIN, 0x11111111 "A" and 0x22222222 "BC".
inline std::string MainFileSA() {
    // The table offset 24 is version (4), tag and size (8) and one directory record (12). "BC"
    // starts at 2, after "A" and its terminator; the texts take 5 bytes and zeros fill the data up
    // to 8.
    return Le32(kGxtVersionSA) + "TABL" + Le32(12) + Name8("MAIN") + Le32(24) + "TKEY" + Le32(16) +
           Le32(0) + Le32(0x11111111) + Le32(2) + Le32(0x22222222) + "TDAT" + Le32(8) +
           Bytes({'A', 0, 'B', 'C', 0, 0, 0, 0});
}

// Its 66-byte 16-bit twin.
inline std::string MainFileIV() {
    // Offsets count bytes, not units, so "BC" starts at 4 here; the five units take 10 bytes with
    // no filling.
    return Le32(kGxtVersionIV) + "TABL" + Le32(12) + Name8("MAIN") + Le32(24) + "TKEY" + Le32(16) +
           Le32(0) + Le32(0x11111111) + Le32(4) + Le32(0x22222222) + "TDAT" + Le32(10) +
           Bytes({'A', 0, 0, 0, 'B', 0, 'C', 0, 0, 0});
}

// Expects the same tables, names, hashes, entry names and texts.
inline void ExpectSameContent(const GxtDocument& actual, const GxtDocument& expected) {
    ASSERT_EQ(actual.GxtVersion, expected.GxtVersion);
    ASSERT_EQ(actual.TableCount(), expected.TableCount());
    ASSERT_EQ(actual.Tables.size(), expected.Tables.size());
    for (std::size_t t = 0; t < expected.Tables.size(); ++t) {
        const TTable& a = actual.Tables[t];
        const TTable& e = expected.Tables[t];
        EXPECT_EQ(std::string(a.Name, 8), std::string(e.Name, 8)) << "table " << t;
        ASSERT_EQ(a.KeyCount(), e.KeyCount()) << "table " << t;
        ASSERT_EQ(a.Keys().size(), e.Keys().size()) << "table " << t;
        for (std::size_t k = 0; k < e.Keys().size(); ++k) {
            EXPECT_EQ(a.Keys()[k].Hash, e.Keys()[k].Hash) << "table " << t << " entry " << k;
            EXPECT_EQ(a.Key(k).Text(), e.Key(k).Text()) << "table " << t << " entry " << k;
            // Compared with the hex form of the expected hash, not with the expected entry's own
            // name, so this fits only entries without a name from elsewhere.
            EXPECT_EQ(a.Key(k).Name(), HexKeyName(e.Keys()[k].Hash)) << "table " << t;
        }
    }
}

}  // namespace korvat::testing
