/*
 * Runs UpdateTranslation on small hand-built documents and checks what comes back: the merged
 * document, the listed lines, the counts and the per-entry states. A translation is matched with a
 * new original by table and key hash, and a previous original or a recorded hash of the English
 * tells whether the wording moved on. Most rules sit in one table of cases that a single test
 * walks through, while the later tests look at records, key names and repeated runs. The repeated
 * runs feed the result and the states of one update into the next, so those two must be passed on
 * together.
 */
#include "document/source_update.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/entry_records.h"
#include "tests/support/gxt_builders.h"

namespace korvat {
namespace {

using testing::Rec;

using testing::EntrySpec;
using testing::MakeDocument;
using testing::MakeTable;
using testing::Texts;

// The defaulted comparison goes element by element, so comparing vectors of these checks the order
// of tables and of entries as well as the texts.
struct TableTexts {
    std::string Name;
    std::vector<std::string> Texts;
    bool operator==(const TableTexts&) const = default;
};

// Keeps only table names and entry texts; key names are left out here and have a test of their own
// at the end.
std::vector<TableTexts> Shown(const GxtDocument& doc) {
    std::vector<TableTexts> out;
    for (const TTable& table : doc.Tables) out.push_back({TableName(table), Texts(table)});
    return out;
}

// Gives lines such as "MAIN/10 changed": table, key hash in hex, kind. A further entry under the
// same hash carries its number, as in "MAIN/10#3 new".
std::vector<std::string> Listed(const SourceUpdate& update) {
    std::vector<std::string> out;
    for (const UpdateLine& line : update.Lines)
        out.push_back(AddressText(line.Entry) + " " + UpdateKindName(line.Kind));
    return out;
}

EntryStates Recorded(const std::string& table, std::uint32_t hash, EntryRecord record) {
    EntryStates states;
    states.Set({table, hash}, std::move(record));
    return states;
}

// A record that sets nothing but the hash of the English the translation was made from, which is
// enough to notice later that the English was reworded.
EntryRecord TranslatedAgainst(std::string_view english) {
    return Rec().Hash(OriginalTextHash(english)).Done();
}

// The cases fill this by position, so a field that is added or moved shifts the values of each
// case below.
struct Case {
    const char* Name;
    GxtDocument Translation;
    EntryStates States;
    GxtDocument New;
    // Empty when there is no previous original; the test then passes a null pointer, which is not
    // the same as passing a document that lacks the key.
    std::optional<GxtDocument> Previous;
    std::vector<TableTexts> Result;
    std::vector<std::string> Lines;
    // New, changed and unchanged add up to the entries of the result; obsolete ones are counted
    // apart, since they are no longer in it.
    std::string Summary;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Key 10 exists on both sides and keeps "Privet"; with nothing to compare the English against,
    // it counts as unchanged.
    cases.push_back({"a key only the new original has is added with its text",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}})}),
                     {},
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x20, "World"}})}),
                     std::nullopt,
                     {{"MAIN", {"Privet", "World"}}},
                     {"MAIN/20 new"},
                     "1 new, 0 changed, 0 obsolete, 1 unchanged"});
    // Key 30 is missing from the previous original too, and still becomes obsolete: the new
    // original alone decides what stays.
    cases.push_back({"a key only the translation has is dropped as obsolete",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}, {0x30, "Svoy"}})}),
                     {},
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}})}),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}})}),
                     {{"MAIN", {"Privet"}}},
                     {"MAIN/30 obsolete"},
                     "0 new, 0 changed, 1 obsolete, 1 unchanged"});
    // Key 10 went from "Hello" to "Hello there", so it is listed but keeps its translation; key 11
    // is "Bye" in both originals and stays unlisted.
    cases.push_back({"reworded English beside the previous original needs review",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}, {0x11, "Poka"}})}),
                     {},
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello there"}, {0x11, "Bye"}})}),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x11, "Bye"}})}),
                     {{"MAIN", {"Privet", "Poka"}}},
                     {"MAIN/10 changed"},
                     "0 new, 1 changed, 0 obsolete, 1 unchanged"});
    // The previous original is given but has no key 10, so nothing shows which English "Privet"
    // was made from, and it counts as changed. With no previous original at all the same entry
    // would be left alone.
    cases.push_back({"a key the previous original lacked needs review",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}})}),
                     {},
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}})}),
                     MakeDocument({MakeTable("MAIN", {})}),
                     {{"MAIN", {"Privet"}}},
                     {"MAIN/10 changed"},
                     "0 new, 1 changed, 0 obsolete, 0 unchanged"});
    cases.push_back({"a recorded original hash stands in for the previous original",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}, {0x11, "Poka"}})}),
                     [] {
                         // The hash of "Hello" differs from that of the new "Hello there", so key
                         // 10 is changed; the hash of "Bye" still fits key 11.
                         EntryStates states = Recorded("MAIN", 0x10, TranslatedAgainst("Hello"));
                         states.Set({"MAIN", 0x11}, TranslatedAgainst("Bye"));
                         return states;
                     }(),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello there"}, {0x11, "Bye"}})}),
                     std::nullopt,
                     {{"MAIN", {"Privet", "Poka"}}},
                     {"MAIN/10 changed"},
                     "0 new, 1 changed, 0 obsolete, 1 unchanged"});
    cases.push_back({"without a previous original or a record, a translation is kept unlisted",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}})}),
                     {},
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello there"}})}),
                     std::nullopt,
                     {{"MAIN", {"Privet"}}},
                     {},
                     "0 new, 0 changed, 0 obsolete, 1 unchanged"});
    // There are two ways to be untranslated. Key 10 equals the previous original's "Hello". Key 11
    // differs from the previous "Bye!", but its recorded hash is that of its own text "Bye". Both
    // take the new English and count as unchanged, as there is no translation to look at again.
    cases.push_back({"an untranslated entry takes the changed English",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x11, "Bye"}})}),
                     Recorded("MAIN", 0x11, TranslatedAgainst("Bye")),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hi"}, {0x11, "Good bye"}})}),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x11, "Bye!"}})}),
                     {{"MAIN", {"Hi", "Good bye"}}},
                     {},
                     "0 new, 0 changed, 0 obsolete, 2 unchanged"});
    // The recorded hash already fits the new English, so comparing finds no difference; the
    // NeedsReview state by itself keeps the entry listed.
    cases.push_back({"an entry still marked for review stays listed",
                     MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}})}),
                     Recorded("MAIN", 0x10,
                              Rec()
                                  .State(EntryState::NeedsReview)
                                  .Hash(OriginalTextHash("Hello there"))
                                  .Earlier("Hello")
                                  .Done()),
                     MakeDocument({MakeTable("MAIN", {{0x10, "Hello there"}})}),
                     std::nullopt,
                     {{"MAIN", {"Privet"}}},
                     {"MAIN/10 changed"},
                     "0 new, 1 changed, 0 obsolete, 0 unchanged"});
    // MAIN takes the key order of the new original, 12 before 10. GONE2 is listed before GONE1 as
    // in the translation, but inside GONE1 the keys are listed by hash, 01 before 05, although the
    // table was given the other way round.
    cases.push_back(
        {"tables follow the new original; dropped tables come last, in the translation's order",
         MakeDocument({MakeTable("GONE2", {{0x02, "B"}}), MakeTable("MAIN", {{0x10, "Privet"}}),
                       MakeTable("GONE1", {{0x05, "E"}, {0x01, "A"}})}),
         {},
         MakeDocument({MakeTable("NEWT", {{0x40, "Fresh"}}),
                       MakeTable("MAIN", {{0x12, "Two"}, {0x10, "Hello"}})}),
         std::nullopt,
         {{"NEWT", {"Fresh"}}, {"MAIN", {"Two", "Privet"}}},
         {"NEWT/40 new", "MAIN/12 new", "GONE2/02 obsolete", "GONE1/01 obsolete",
          "GONE1/05 obsolete"},
         "2 new, 0 changed, 3 obsolete, 1 unchanged"});
    // The first and second entries under hash 10 keep "Odin" and "Dva" by position; the third has
    // no partner, takes the new text and is addressed as #3.
    cases.push_back(
        {"entries sharing a hash pair one by one",
         MakeDocument({MakeTable("MAIN", {{0x10, "Odin"}, {0x10, "Dva"}})}),
         {},
         MakeDocument({MakeTable("MAIN", {{0x10, "One"}, {0x10, "Two"}, {0x10, "Three"}})}),
         std::nullopt,
         {{"MAIN", {"Odin", "Dva", "Three"}}},
         {"MAIN/10#3 new"},
         "1 new, 0 changed, 0 obsolete, 2 unchanged"});
    return cases;
}

TEST(SourceUpdate, ResultListingAndCountsFollowTheRules) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const SourceUpdate update =
            UpdateTranslation(c.Translation, c.States, c.New, c.Previous ? &*c.Previous : nullptr);
        EXPECT_EQ(Shown(update.Result), c.Result);
        EXPECT_EQ(Listed(update), c.Lines);
        EXPECT_EQ(UpdateSummary(update.Counts), c.Summary);
        // Each listed kind must also leave its mark in the states: a changed entry waits for
        // review, a new one has a record with no mark, and an obsolete one has moved from the
        // records to the obsolete texts.
        for (const UpdateLine& line : update.Lines) {
            const EntryRecord* record = update.States.Find(line.Entry);
            switch (line.Kind) {
                case UpdateKind::Changed:
                    // An ASSERT, because the next line reads through the pointer; a failure here
                    // ends the whole test, later cases included.
                    ASSERT_NE(record, nullptr);
                    EXPECT_EQ(record->State, EntryState::NeedsReview);
                    break;
                case UpdateKind::Obsolete:
                    EXPECT_EQ(update.States.Obsolete().count(line.Entry), 1U);
                    EXPECT_EQ(record, nullptr);
                    break;
                case UpdateKind::New:
                    ASSERT_NE(record, nullptr);
                    EXPECT_EQ(record->State, EntryState::None);
                    break;
            }
        }
    }
}

// Covers a translated entry, one equal to its English and one just added. Each must record the new
// English, or a later run without a previous original could not notice a rewording.
TEST(SourceUpdate, EveryEntryOfTheResultRecordsTheNewEnglish) {
    const GxtDocument translation =
        MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}, {0x11, "Bye"}})});
    const GxtDocument fresh =
        MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x11, "Bye"}, {0x12, "X"}})});
    const SourceUpdate update = UpdateTranslation(translation, {}, fresh, nullptr);
    for (std::size_t k = 0; k < fresh.Tables[0].Keys().size(); ++k) {
        const EntryRecord* record = update.States.Find(AddressOf(fresh.Tables[0], k));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->OriginalHash, OriginalTextHash(fresh.Tables[0].Key(k).Text()));
    }
}

TEST(SourceUpdate, ReviewedStateAndEarlierEnglishAreKeptAcrossRuns) {
    const GxtDocument translation =
        MakeDocument({MakeTable("MAIN", {{0x10, "Privet"}, {0x20, "Mir"}, {0x30, "Staroe"}})});
    const GxtDocument previous =
        MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x20, "World"}, {0x30, "Old"}})});
    const GxtDocument fresh =
        MakeDocument({MakeTable("MAIN", {{0x10, "Hello there"}, {0x20, "World"}, {0x40, "New"}})});
    EntryStates states;
    // This record holds only a note, so the first run has to add to it without losing the note.
    states.Set({"MAIN", 0x20}, Rec().Note("keep short").Done());

    const SourceUpdate first = UpdateTranslation(translation, states, fresh, &previous);
    // In a table that stays, obsolete keys are listed among the others by hash, so 30 comes
    // between 10 and 40.
    EXPECT_EQ(Listed(first),
              (std::vector<std::string>{"MAIN/10 changed", "MAIN/30 obsolete", "MAIN/40 new"}));
    const EntryRecord* changed = first.States.Find({"MAIN", 0x10});
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->EarlierOriginal, std::optional<std::string>("Hello"));
    EXPECT_EQ(first.States.Find({"MAIN", 0x20})->Note, "keep short");
    // The dropped translation is kept under its address rather than lost.
    EXPECT_EQ(first.States.Obsolete().at({"MAIN", 0x30}), "Staroe");

    // Again with the same new original and no previous one: nothing new or
    // obsolete, the same entry changed, with the same earlier English.
    const SourceUpdate second = UpdateTranslation(first.Result, first.States, fresh, nullptr);
    EXPECT_EQ(Listed(second), std::vector<std::string>{"MAIN/10 changed"});
    EXPECT_EQ(UpdateSummary(second.Counts), "0 new, 1 changed, 0 obsolete, 2 unchanged");
    // Equal states mean that repeating the update adds nothing, and that the obsolete text and the
    // earlier English survive.
    EXPECT_EQ(second.States, first.States);
    EXPECT_EQ(Shown(second.Result), Shown(first.Result));

    // Once reviewed it is no longer listed.
    EntryStates reviewed = second.States;
    // Clears what a review clears, the state and the earlier English, but leaves the recorded
    // hash, which matches the new original and so keeps the entry unlisted.
    EntryRecord record = *reviewed.Find({"MAIN", 0x10});
    record.State = EntryState::None;
    record.EarlierOriginal.reset();
    reviewed.Set({"MAIN", 0x10}, record);
    EXPECT_TRUE(Listed(UpdateTranslation(second.Result, reviewed, fresh, nullptr)).empty());
}

// Key 10 has a name only in the translation and must keep it; key 11 comes from the new original
// without a name and gets the one made from its hash.
TEST(SourceUpdate, KeyNamesOfTheTranslationStay) {
    const GxtDocument translation = MakeDocument({MakeTable("MAIN", {{0x10, "Privet", "HELLO"}})});
    const GxtDocument fresh = MakeDocument({MakeTable("MAIN", {{0x10, "Hello"}, {0x11, "x"}})});
    const SourceUpdate update = UpdateTranslation(translation, {}, fresh, nullptr);
    EXPECT_EQ(update.Result.Tables[0].Key(0).Name(), "HELLO");
    EXPECT_EQ(update.Result.Tables[0].Key(1).Name(), HexKeyName(0x11));
}

}  // namespace
}  // namespace korvat
