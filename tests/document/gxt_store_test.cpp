#include "document/gxt_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvat {
namespace {

struct PrefixCase {
    const char* Label;
    std::string Name;
    std::uint64_t Prefix;
};

// A name's first eight bytes, big-endian and zero-padded, read the same way
// whether the name is appended to the store (any bytes, zeros too) or lies
// in a dictionary image, ended by its zero byte.
TEST(GxtStoreNamePrefix, IsTheFirstEightBytesBigEndianWithZerosPastTheEnd) {
    const std::vector<PrefixCase> cases = {
        {"short", "AB", 0x4142000000000000u},
        {"empty", "", 0},
        {"eight bytes", "ABCDEFGH", 0x4142434445464748u},
        {"longer", "ABCDEFGHIJ", 0x4142434445464748u},
        {"high bytes", "\xC0\x80\xFF", 0xC080FF0000000000u},
        {"low bytes", "\x01\x01\x01", 0x0101010000000000u},
    };
    GxtStore store;
    store.Append("texts before the names");
    std::string image;
    std::vector<std::uint32_t> starts;
    for (const PrefixCase& c : cases) {
        starts.push_back(static_cast<std::uint32_t>(image.size()));
        image += c.Name;
        image += '\0';
    }
    image += "\x01tail";  // bytes after the last name's zero
    const std::uint32_t base = store.AddChunk(std::make_shared<const std::string>(image));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Label);
        EXPECT_EQ(store.NamePrefix((base + starts[i]) | kZeroEndedName), cases[i].Prefix)
            << "dictionary name";
        EXPECT_EQ(store.NamePrefix(store.InternName(cases[i].Name)), cases[i].Prefix)
            << "appended name";
    }
}

TEST(GxtStoreNamePrefix, AppendedNamesKeepTheirZeroBytes) {
    GxtStore store;
    EXPECT_EQ(store.NamePrefix(store.InternName(std::string("A\0B", 3))), 0x4100420000000000u);
    EXPECT_EQ(store.NamePrefix(store.InternName(std::string("AB\0", 3))), 0x4142000000000000u);
}

// A dictionary name with fewer than eight bytes left in its image ends at
// its zero byte or, lacking one, where the image does, as NameAt reads it.
TEST(GxtStoreNamePrefix, DictionaryNameNearTheEndOfItsImageStopsThere) {
    const std::vector<PrefixCase> cases = {
        {"no zero, three bytes left", "XYZ", 0x58595A0000000000u},
        {"no zero, seven bytes left", "ABCDEFG", 0x4142434445464700u},
        {"zero inside the last bytes", std::string("Q\0XY", 4), 0x5100000000000000u},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.Label);
        GxtStore store;
        const std::uint32_t base = store.AddChunk(std::make_shared<const std::string>(c.Name));
        store.InternName("ZZZZZZZZ");  // bytes after the image in the store
        const std::uint32_t reference = base | kZeroEndedName;
        EXPECT_EQ(store.NameAt(reference), c.Name.substr(0, c.Name.find('\0')));
        EXPECT_EQ(store.NamePrefix(reference), c.Prefix);
    }
}

}  // namespace
}  // namespace korvat
