// The PO file of a table beside its original, byte for byte.
#include "interchange/po_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/po_strings.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::MakeTable;

// The comment that carries the hash of an entry's stored text.
std::string Base(std::string_view stored) {
    // The hash is of the stored bytes, not of the UTF-8 text in msgstr. The line is built with
    // PoBaseHash and PoBaseComment, so the tests fix where it stands and which bytes it covers,
    // not its format.
    return "#. " + PoBaseComment(PoBaseHash(stored)) + "\n";
}

// The header is one msgstr on a single line, with the table's name as Project-Id-Version.
// PoGenerator() is called here too, so a change of its text needs no change in the expected bytes.
std::string Header(const std::string& table) {
    return "msgid \"\"\nmsgstr \"Project-Id-Version: " + table +
           "\\nMIME-Version: 1.0\\nContent-Type: text/plain; charset=UTF-8\\n"
           "Content-Transfer-Encoding: 8bit\\nLanguage: ru\\nX-Generator: " +
           PoGenerator() + "\\n\"\n";
}

// Entries come out by rising hash, whatever their order in the table. Text equal to the original
// gets an empty msgstr, which is how PO marks an untranslated entry; both entries of hash 0x30
// take the one original "Hello" as msgid, and the second is told apart by #2.
TEST(PoExport, EntriesByHashBesideTheOriginal) {
    const TTable original = MakeTable("MAIN", {{0x10, "Same"},
                                               {0x20, ""},
                                               {0x30, "Hello"},
                                               {0x60, "Line\n"},
                                               {0x70, "Line\n"},
                                               {0x80, "ab"},
                                               {0x90, "t"},
                                               {0xA0, "Tab\t\"q\"\\"}});
    // Hashes 0x20, empty in the original, and 0x50, empty here and absent there, give no PO entry
    // and are not reported in LeftOut either. 0x70 is fuzzy because its original ends in a line
    // feed and the translation does not, a difference msgfmt --check reports.
    const TTable translation = MakeTable("MAIN", {{0x90, "\xF2", "INTRO"},             // т
                                                  {0x30, "\xCF\xF0\xE8\xE2\xE5\xF2"},  // Привет
                                                  {0x10, "Same"},
                                                  {0x20, "x"},
                                                  {0x40, "Extra"},
                                                  {0x50, ""},
                                                  {0x30, "dup"},
                                                  {0x60, "Line\n"},
                                                  {0x70, "\xD1\xF2\xF0\xEE\xEA\xE0"},  // Строка
                                                  {0x80,
                                                   "a\x04"
                                                   "b"},
                                                  {0xA0, "\x01\r\n\x7F"}});
    PoExportOptions options;
    options.NameComments = true;
    const PoExport written = ExportPoBytes(translation, &original, options);
    EXPECT_EQ(written.Bytes, Header("MAIN") + "\n" + Base("Same") +
                                 "msgctxt \"MAIN/10\"\nmsgid \"Same\"\nmsgstr \"\"\n"
                                 "\n" +
                                 Base("\xCF\xF0\xE8\xE2\xE5\xF2") +
                                 "msgctxt \"MAIN/30\"\nmsgid \"Hello\"\nmsgstr \"Привет\"\n"
                                 "\n" +
                                 Base("dup") +
                                 "msgctxt \"MAIN/30#2\"\nmsgid \"Hello\"\nmsgstr \"dup\"\n"
                                 "\n# not in the original\n" +
                                 Base("Extra") +
                                 "#, fuzzy\n"
                                 "msgctxt \"MAIN/40\"\nmsgid \"Extra\"\nmsgstr \"Extra\"\n"
                                 "\n" +
                                 Base("Line\n") +
                                 "msgctxt \"MAIN/60\"\nmsgid \"Line\\n\"\nmsgstr \"\"\n"
                                 "\n" +
                                 Base("\xD1\xF2\xF0\xEE\xEA\xE0") +
                                 "#, fuzzy\n"
                                 "msgctxt \"MAIN/70\"\nmsgid \"Line\\n\"\nmsgstr \"Строка\"\n"
                                 "\n#. INTRO\n" +
                                 Base("\xF2") +
                                 "msgctxt \"MAIN/90\"\nmsgid \"t\"\nmsgstr \"т\"\n"
                                 "\n" +
                                 Base("\x01\r\n\x7F") +
                                 "msgctxt \"MAIN/A0\"\nmsgid \"Tab\\t\\\"q\\\"\\\\\"\n"
                                 "msgstr \"\\001\\r\\n\\177\"\n");
    // Byte 0x04 is what gettext puts between context and msgid in a .mo file; the entry that holds
    // it is kept out of the bytes and its hash is handed back to the caller.
    EXPECT_EQ(written.LeftOut, std::vector<std::uint32_t>{0x80});
}

TEST(PoExport, WithoutAnOriginalEveryEntryIsMarked) {
    // The order is that of unsigned numbers: 0xABCDEF12 read as a signed 32-bit value would be
    // negative and come before 5. Keys are padded to two digits, so 0x5 becomes 05.
    const TTable translation = MakeTable("AUD", {{0xABCDEF12, "Go"}, {0x5, "Now"}});
    const PoExport written = ExportPoBytes(translation, nullptr, {});
    // With no original to supply a msgid, the entry's own text fills both msgid and msgstr, and
    // the fuzzy flag keeps that copy from counting as a translation.
    EXPECT_EQ(written.Bytes, Header("AUD") + "\n# not in the original\n" + Base("Now") +
                                 "#, fuzzy\n"
                                 "msgctxt \"AUD/05\"\nmsgid \"Now\"\nmsgstr \"Now\"\n"
                                 "\n# not in the original\n" +
                                 Base("Go") +
                                 "#, fuzzy\n"
                                 "msgctxt \"AUD/ABCDEF12\"\nmsgid \"Go\"\nmsgstr \"Go\"\n");
}

TEST(PoExport, AnEntryOfHashZeroIsWrittenLikeAnyOther) {
    // Hash 0 sorts first; its second entry is numbered as any other's.
    const TTable original = MakeTable("T", {{0x0, "Zero"}, {0x10, "Ten"}});
    // The two entries of hash 0 keep their table order, so "Zero" comes first and "again" becomes
    // T/00#2.
    const TTable translation = MakeTable("T", {{0x10, "Ten"}, {0x0, "Zero"}, {0x0, "again"}});
    EXPECT_EQ(ExportPoBytes(translation, &original, {}).Bytes,
              Header("T") + "\n" + Base("Zero") +
                  "msgctxt \"T/00\"\nmsgid \"Zero\"\nmsgstr \"\"\n"
                  "\n" +
                  Base("again") +
                  "msgctxt \"T/00#2\"\nmsgid \"Zero\"\nmsgstr \"again\"\n"
                  "\n" +
                  Base("Ten") + "msgctxt \"T/10\"\nmsgid \"Ten\"\nmsgstr \"\"\n");
    EXPECT_EQ(ExportPoBytes(MakeTable("T", {{0x0, "Zero"}}), nullptr, {}).Bytes,
              Header("T") + "\n# not in the original\n" + Base("Zero") +
                  "#, fuzzy\n"
                  "msgctxt \"T/00\"\nmsgid \"Zero\"\nmsgstr \"Zero\"\n");
}

// A comment is one line and gettext reads it as text: a name with a control
// byte (a line break would start a line of its own) gets no comment.
TEST(PoExport, NamesWithControlBytesGetNoComment) {
    const std::vector<std::string> names = {"A\nmsgid \"x\"",
                                            "B\rC",
                                            "TAB\tX",
                                            "D\x01",
                                            "E\x7F",
                                            "\x04"
                                            "F",
                                            "PLAIN"};
    std::vector<testing::EntrySpec> entries;
    // Hashes run from 0x10, so PLAIN, at index 6, is entry T/16.
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({static_cast<std::uint32_t>(0x10 + i), "t", names[i]});
    const TTable table = MakeTable("T", entries);
    PoExportOptions options;
    options.NameComments = true;
    const std::string bytes = ExportPoBytes(table, nullptr, options).Bytes;
    // Counts the "#. " comments that are not hash lines. "#. korvat-base " is 15 characters long,
    // hence the length compared; each entry has such a line, so without the comparison the hash
    // lines would be counted as names.
    std::size_t comments = 0;
    for (std::size_t at = bytes.find("#. "); at != std::string::npos;
         at = bytes.find("#. ", at + 1))
        comments += bytes.compare(at, 15, "#. korvat-base ") != 0;
    // One name of seven survives: a tab, 0x7F or a leading control byte bars a comment just as a
    // line break does.
    EXPECT_EQ(comments, 1u) << bytes;
    EXPECT_NE(bytes.find("\n#. PLAIN\n" + Base("t") + "#, fuzzy\nmsgctxt \"T/16\"\n"),
              std::string::npos)
        << bytes;
}

TEST(PoExport, TheOriginalAsStoredAndTheTranslationAsShown) {
    // GTA IV decoding: code 0x8E shows "А"; the original is never transcoded
    // (0x8E is "Ћ" in Windows-1251), and equal stored bytes stay untranslated.
    const TTable original = MakeTable("T", {{0x11, "\x8E"}, {0x22, "\x8E"}});
    // Equality is judged on stored bytes: 0x8E on both sides gives an empty msgstr, although the
    // msgid shows Ћ and the translation would show А. Two bytes 0x8E differ from one, so 0x22 gets
    // АА.
    const TTable translation = MakeTable("T", {{0x11, "\x8E"}, {0x22, "\x8E\x8E"}});
    PoExportOptions options;
    options.Settings = TextSettings{true, false, nullptr};
    options.NameComments = true;  // names are only hexadecimal: no comments
    EXPECT_EQ(ExportPoBytes(translation, &original, options).Bytes,
              Header("T") + "\n" + Base("\x8E") +
                  "msgctxt \"T/11\"\nmsgid \"Ћ\"\nmsgstr \"\"\n"
                  "\n" +
                  Base("\x8E\x8E") + "msgctxt \"T/22\"\nmsgid \"Ћ\"\nmsgstr \"АА\"\n");
}

// The translation's states: what needs review is fuzzy with the earlier
// English as the previous msgid, notes are extracted comments, a name kept
// as the original is translated by it, what is not for translation is left
// out, and what an update dropped follows as obsolete entries.
EntryStates SampleStates() {
    EntryStates states;
    EntryRecord review;
    review.State = EntryState::NeedsReview;
    review.EarlierOriginal = "Go home";
    // The line break in the note starts a second "#. " line, and byte 0x01 is dropped. The literal
    // is split because the d of "driver" would otherwise be read as a further hexadecimal digit of
    // the escape.
    review.Note =
        "Said by\r\nthe \x01"
        "driver";
    states.Set({"MAIN", 0x10}, review);
    EntryRecord keep;
    // Its text equals the original, which alone would give an empty msgstr; this state has "Bravo"
    // written as the translation.
    keep.State = EntryState::KeepOriginal;
    states.Set({"MAIN", 0x20}, keep);
    EntryRecord skip;
    skip.State = EntryState::NotForTranslation;
    states.Set({"MAIN", 0x30}, skip);
    states.SetObsolete({"MAIN", 0x99}, "\xD1\xF2\xE0\xF0\xEE\xE5");  // Старое
    states.SetObsolete({"MAIN", 0x20}, "back again");                // the table holds it: left out
    // Exporting MAIN leaves this one out, as obsolete entries are picked by table name.
    states.SetObsolete({"AUD", 0x1}, "other table");
    return states;
}

TEST(PoExport, EntriesCarryTheirStates) {
    const TTable original = MakeTable("MAIN", {{0x10, "Go now"}, {0x20, "Bravo"}, {0x30, "X"}});
    const TTable translation =
        MakeTable("MAIN", {{0x10, "\xC8\xE4\xE8"}, {0x20, "Bravo"}, {0x30, "X"}});
    const EntryStates states = SampleStates();
    PoExportOptions options;
    options.States = &states;
    // The order within an entry is note, hash, flags, previous msgid, then msgctxt. The obsolete
    // entry comes last, with its stored text as both msgid and msgstr and no hash line.
    EXPECT_EQ(ExportPoBytes(translation, &original, options).Bytes,
              Header("MAIN") + "\n#. Said by\n#. the driver\n" + Base("\xC8\xE4\xE8") +
                  "#, fuzzy\n#| msgid \"Go home\"\n"
                  "msgctxt \"MAIN/10\"\nmsgid \"Go now\"\nmsgstr \"Иди\"\n"
                  "\n" +
                  Base("Bravo") +
                  "msgctxt \"MAIN/20\"\nmsgid \"Bravo\"\nmsgstr \"Bravo\"\n"
                  "\n#~ msgctxt \"MAIN/99\"\n#~ msgid \"Старое\"\n#~ msgstr \"Старое\"\n");
}

TEST(PoExport, WritesTheFileWithASafeSave) {
    testing::TempFolder folder;
    const auto file = folder / "MAIN.po";
    testing::WriteFile(file, "old");
    const TTable translation = MakeTable("MAIN", {{0x10, "a"}});
    const PoExport written = ExportPoTable(translation, nullptr, {}, file);
    EXPECT_TRUE(written.Written);
    EXPECT_EQ(written.Entries, 1u);
    EXPECT_EQ(testing::ReadFile(file), written.Bytes);
    // Nothing to translate: a header alone names no entry, and is not written.
    const TTable empty = MakeTable("MAIN", {{0x10, ""}});
    // MAIN.po exists from the export above, so this also shows that an export without entries
    // neither empties nor removes it.
    const PoExport none = ExportPoTable(empty, nullptr, {}, file);
    EXPECT_FALSE(none.Written);
    EXPECT_EQ(none.Entries, 0u);
    EXPECT_EQ(testing::ReadFile(file), written.Bytes);
    // A failure to write is thrown as a GxtError, not told through Written; here the target folder
    // does not exist.
    EXPECT_THROW(ExportPoTable(translation, nullptr, {}, folder / "missing" / "MAIN.po"), GxtError);
}

}  // namespace
}  // namespace korvat
