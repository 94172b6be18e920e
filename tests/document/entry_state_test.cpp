/*
 * Checks the states recorded for entries and the addresses they are stored under. An address is a
 * table name, a hash and a count that tells apart entries sharing the hash, and its text form has
 * a single accepted spelling. States are looked up by address, and a state then decides whether a
 * text equal to its original counts as untranslated.
 */
#include "document/entry_state.h"

#include <gtest/gtest.h>

#include "document/translation_check.h"
#include "tests/support/entry_records.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::Rec;

using testing::MakeTable;

TEST(EntryState, AddressesReadBackAndRefuseOtherSpellings) {
    // The table name A/B holds a slash itself, so the text has to be split at the last one.
    const EntryAddress cases[] = {
        {"MAIN", 0x1A2B, 1}, {"MAIN", 0x05, 2}, {"A/B", 0xFFFFFFFF, 12}, {"", 0, 1}};
    for (const EntryAddress& address : cases)
        EXPECT_EQ(ParseAddressText(AddressText(address)), address) << AddressText(address);
    EXPECT_EQ(AddressText({"MAIN", 0x05, 2}), "MAIN/05#2");
    // Reading is strict, so that one entry cannot have two addresses: at least two hex digits, no
    // further leading zeros, capitals, and no #1 for the first entry.
    for (const char* wrong : {"MAIN", "MAIN/5", "MAIN/0005", "MAIN/ab", "MAIN/05#1", "MAIN/05#",
                              "MAIN/05#02", "MAIN/05#x", "TOOLONGNAME/05", "MAIN/123456789"})
        EXPECT_EQ(ParseAddressText(wrong), std::nullopt) << wrong;
}

TEST(EntryState, EntriesSharingAHashAreCountedInKeyOrder) {
    const TTable table = MakeTable("MAIN", {{0x20, "a"}, {0x10, "b"}, {0x20, "c"}, {0x20, "d"}});
    // Hash 0x20 stands at entries 0, 2 and 3, which count as 1, 2 and 3. The hash 0x10 between
    // them has its own count.
    EXPECT_EQ(Occurrences(table), (std::vector<std::uint32_t>{1, 1, 2, 3}));
    EXPECT_EQ(AddressOf(table, 3), (EntryAddress{"MAIN", 0x20, 3}));

    EntryStates states;
    // Only the second entry with this hash gets a state, so the other two must stay at None.
    states.Set({"MAIN", 0x20, 2}, Rec().State(EntryState::KeepOriginal).Done());
    EXPECT_EQ(StatesOf(states, table),
              (std::vector<EntryState>{EntryState::None, EntryState::None, EntryState::KeepOriginal,
                                       EntryState::None}));
}

TEST(EntryState, AnEmptyRecordRemovesTheEntrys) {
    EntryStates states;
    states.Set({"MAIN", 1}, Rec().Note("n").Done());
    EXPECT_FALSE(states.Empty());
    states.Set({"MAIN", 1}, EntryRecord{});
    EXPECT_TRUE(states.Empty());
    // With its last record gone the table's own entry goes as well, so an empty set of states
    // holds no empty tables.
    EXPECT_EQ(states.TableNamed("MAIN"), nullptr);
}

TEST(EntryState, OnlyKeepingOrLeavingOutExemptsAnUnchangedEntry) {
    struct Case {
        EntryState State;
        bool Untranslated;
    };
    for (const Case c :
         {Case{EntryState::None, true}, Case{EntryState::NeedsReview, true},
          Case{EntryState::KeepOriginal, false}, Case{EntryState::NotForTranslation, false}}) {
        // A text equal to its original is untranslated unless the state says that this is
        // intended. Needing review does not say so.
        EXPECT_EQ(IsUntranslated("Hello", "Hello", c.State), c.Untranslated)
            << EntryStateName(c.State);
        EXPECT_FALSE(IsUntranslated("Privet", "Hello", c.State));
        EXPECT_FALSE(IsUntranslated("123", "123", c.State));  // nothing Latin to translate
    }
}

}  // namespace
}  // namespace korvat
