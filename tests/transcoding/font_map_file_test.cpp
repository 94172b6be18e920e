// FONTS.fmp: loading every kind of file, the default-map rule, and the bytes
// the editor writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "tests/support/temp_folder.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

// Builds the 8 bytes before the slots: the magic and the count, low byte first. The cast to
// unsigned makes the shifts give the two's complement bytes of a negative count, so -5 is stored
// as FB FF FF FF.
std::string Header(std::string_view magic, std::int32_t count) {
    std::string bytes(magic);
    const auto value = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Slot s holds the byte 0xC0 + s % 64, so that every slot can be told apart.
std::string SlotBytes(int count) {
    std::string bytes;
    for (int s = 0; s < count; ++s) bytes += static_cast<char>(0xC0 + s % 64);
    return bytes;
}

// The slots expected after a load that read `filled` bytes made by SlotBytes: 2 gives 0xC0, 0xC1
// and then spaces. `filled` must not exceed kFontSlots, as it runs straight into the array.
std::array<unsigned char, kFontSlots> SlotsWithFirst(int filled) {
    std::array<unsigned char, kFontSlots> slots{};
    slots.fill(' ');
    for (int s = 0; s < filled; ++s) slots[s] = static_cast<unsigned char>(0xC0 + s % 64);
    return slots;
}

// A map that is neither the default nor all spaces, to see what a load leaves.
FontMapTable Scribbled() {
    FontMapTable map;
    std::array<unsigned char, kFontSlots> slots{};
    slots.fill('x');
    map.SetSlots(slots);
    return map;
}

class FontMapFile : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    // Starts out scribbled, so a load that leaves the map untouched can't pass for one that
    // cleared it.
    FontMapTable map = Scribbled();

    void PutMap(std::string_view bytes) { folder.Put("FONTS.fmp", bytes); }
};

TEST_F(FontMapFile, MissingFileIsNotLoadedAndLeavesSpaces) {
    // A missing file is an ordinary result, told by false and not by an exception.
    EXPECT_FALSE(LoadFontMap(folder.Path(), map));
    EXPECT_EQ(map.Slots(), SlotsWithFirst(0));
}

TEST_F(FontMapFile, WholeFileFillsEverySlot) {
    PutMap(Header("FONT", 144) + SlotBytes(144) + std::string(4, '\0'));
    ASSERT_TRUE(LoadFontMap(folder.Path(), map));
    EXPECT_EQ(map.Slots(), SlotsWithFirst(144));
    // Codes 0x20 and 0x21 belong to the first two slots.
    EXPECT_EQ(map.Decode("\x20\x21"), "\xC0\xC1");  // the lookup tables follow the slots
}

TEST_F(FontMapFile, SlotCountsDecideHowManySlotsAreRead) {
    struct Case {
        std::int32_t count;
        int fileSlots;
        int expectFilled;
    };
    // The count is held between 0 and 144: -5 reads nothing, 200 reads 144. Slot bytes beyond the
    // count are ignored, and a file may end right after the slots it needs, without the four zero
    // bytes.
    const Case cases[] = {
        {0, 0, 0}, {0, 144, 0},     {-5, 0, 0},      {100, 100, 100},        {100, 144, 100},
        {1, 1, 1}, {200, 200, 144}, {200, 144, 144}, {0x7FFFFFFF, 144, 144},
    };
    for (const Case& c : cases) {
        PutMap(Header("FONT", c.count) + SlotBytes(c.fileSlots));
        FontMapTable loaded = Scribbled();
        EXPECT_TRUE(LoadFontMap(folder.Path(), loaded)) << "count " << c.count;
        EXPECT_EQ(loaded.Slots(), SlotsWithFirst(c.expectFilled)) << "count " << c.count;
    }
}

TEST_F(FontMapFile, OtherMagicIsTreatedAsMissing) {
    // The lengths are given for the names with a zero byte, which would otherwise end there. The
    // first differs from the right magic only in its last byte, the fourth only in its first.
    for (const std::string& magic : {std::string("FON\0", 4), std::string("font"),
                                     std::string("FONX"), std::string("\0ONT", 4)}) {
        PutMap(Header(magic, 144) + SlotBytes(144));
        FontMapTable loaded = Scribbled();
        EXPECT_FALSE(LoadFontMap(folder.Path(), loaded));
        EXPECT_EQ(loaded.Slots(), SlotsWithFirst(0));
    }
}

TEST_F(FontMapFile, FileCutShortIsAnErrorAndLeavesSpaces) {
    // An empty file counts as cut short, not as missing. The others end inside the magic, inside
    // the count, or one byte before the slots that the count asks for.
    const std::string cuts[] = {"", "FON", "FONT\x90", Header("FONT", 144) + SlotBytes(143),
                                Header("FONT", 10) + SlotBytes(9)};
    for (const std::string& bytes : cuts) {
        PutMap(bytes);
        FontMapTable loaded = Scribbled();
        EXPECT_THROW(LoadFontMap(folder.Path(), loaded), GxtError) << bytes.size() << " bytes";
        // The error comes after the map was cleared, so no slots of a half-read file remain.
        EXPECT_EQ(loaded.Slots(), SlotsWithFirst(0));
    }
}

TEST_F(FontMapFile, DefaultRulePutsTheDefaultMapInPlaceAndRethrows) {
    EXPECT_FALSE(LoadFontMapOrDefault(folder.Path(), map));  // missing
    EXPECT_EQ(map.Slots(), MapCodes);

    // The text ends at the zero byte when it becomes a string_view, so five bytes are written and
    // the count is cut short.
    PutMap("FONT\x90\x00");
    // The step before left the default map here; scribbling over it makes the next check prove
    // that the default was put in again.
    map = Scribbled();
    EXPECT_THROW(LoadFontMapOrDefault(folder.Path(), map), GxtError);
    EXPECT_EQ(map.Slots(), MapCodes);
    EXPECT_EQ(map.Decode("A"), "A");

    // A wrong magic takes the same way as a missing file: false, with the default map in place.
    PutMap(Header("font", 144) + SlotBytes(144));
    map = Scribbled();
    EXPECT_FALSE(LoadFontMapOrDefault(folder.Path(), map));
    EXPECT_EQ(map.Slots(), MapCodes);

    // The map still holds the default from the step before, so the spaces seen afterwards come
    // from this load.
    PutMap(Header("FONT", 0));
    EXPECT_TRUE(LoadFontMapOrDefault(folder.Path(), map));
    EXPECT_EQ(map.Slots(), SlotsWithFirst(0));  // loaded: the rule does not apply
}

TEST_F(FontMapFile, EmptyFolderMeansTheCurrentFolder) {
    PutMap(Header("FONT", 2) + SlotBytes(2));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const bool loaded = LoadFontMap({}, map);
    // Put back before the checks and before the folder is removed at the end of the test, since
    // Windows doesn't remove a folder that is a process's current one.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(map.Slots(), SlotsWithFirst(2));
}

TEST_F(FontMapFile, WrittenBytesLoadBack) {
    const std::array<unsigned char, kFontSlots> slots = SlotsWithFirst(144);
    const std::string bytes = FontMapFileBytes(slots);
    // 8 bytes of header, 144 slots and 4 zero bytes.
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("FONT\x90\0\0\0", 8));
    EXPECT_EQ(bytes.substr(8, 144), SlotBytes(144));
    EXPECT_EQ(bytes.substr(152), std::string(4, '\0'));

    PutMap(bytes);
    ASSERT_TRUE(LoadFontMap(folder.Path(), map));
    EXPECT_EQ(map.Slots(), slots);
}

}  // namespace
}  // namespace korvat
