// PO files applied to a document: exactly the translated texts, stored as a
// .txt import stores them; every error names its file and line and changes
// nothing.
#include "interchange/po_import.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

#include "interchange/po_strings.h"
#include "interchange/text_exchange.h"
#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::Texts;
using Strings = std::vector<std::string>;

// With decoding off a text is stored as its Windows-1251 bytes. The two decoding settings below
// transcode it, and so refuse characters that Windows-1251 holds, such as ё under GTA IV or Б
// under the default font map.
const TextSettings kPlain{false, true, nullptr};
const TextSettings kIvDecoding{true, false, nullptr};
const FontMapTable kDefaultMap;
const TextSettings kSaDecoding{true, true, &kDefaultMap};

// Hash 0x20 stands twice in MAIN, at positions 1 and 3, which PO names MAIN/20 and MAIN/20#2. Each
// call builds a new document, so tests also use Sample() as the untouched state to compare with.
GxtDocument Sample() {
    return MakeDocument({
        MakeTable("MAIN", {{0x10, "one"}, {0x20, "two"}, {0x30, "three"}, {0x20, "two again"}}),
        MakeTable("AUD", {{0x10, "aud"}}),
    });
}

TEST(PoImport, ATranslatorsFileImportsExactlyItsTranslations) {
    // Another order, comments, flags, wrapped strings, CR LF, an obsolete
    // entry, untranslated entries and a header without the exporter's fields.
    const std::string edited =
        "# Translation of MAIN\r\nmsgid \"\"\r\nmsgstr \"\"\r\n\"Language: ru\\n\"\r\n"
        "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n\r\n"
        "#. INTRO\r\n#, c-format\r\nmsgctxt \"AUD/10\"\r\nmsgid \"aud\"\r\nmsgstr \"\"\r\n"
        "\"звук\"\r\n\r\n"
        "# checked\r\nmsgctxt \"MAIN/30\"\r\nmsgid \"three\"\r\nmsgstr \"\"\r\n\r\n"
        "msgctxt \"MAIN/20\"\r\nmsgid \"two\"\r\nmsgstr \"  два\\t\"\r\n\"  \"\r\n\r\n"
        "msgctxt \"MAIN/20#2\"\r\nmsgid \"two\"\r\nmsgstr \"два раза\"\r\n\r\n"
        "#~ msgctxt \"MAIN/10\"\r\n#~ msgid \"one\"\r\n#~ msgstr \"old\"\r\n";
    GxtDocument doc = Sample();
    // The untranslated MAIN/30 keeps "three", and the obsolete MAIN/10 leaves "one" in place. For
    // MAIN/20 the two pieces of msgstr are joined before trimming, so blanks at the end go
    // whichever piece holds them. The document stores Windows-1251, hence 0xE4 0xE2 0xE0 for два.
    const PoImportOutcome outcome = ImportPoBytes(doc, "ru.po", edited, kPlain);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    // Trimmed as a .txt line is; entries sharing a hash each named alone.
    EXPECT_EQ(Texts(doc.Tables[0]),
              (Strings{"one", "\xE4\xE2\xE0", "three", "\xE4\xE2\xE0 \xF0\xE0\xE7\xE0"}));
    EXPECT_EQ(Texts(doc.Tables[1]), Strings{"\xE7\xE2\xF3\xEA"});
    ASSERT_EQ(outcome.Files.size(), 1u);
    ASSERT_EQ(outcome.Files[0].Tables.size(), 2u);
    EXPECT_EQ(outcome.Files[0].Tables[0].TableIndex, 1);  // in the order the file names them
    EXPECT_EQ(outcome.Files[0].Tables[0].Replaced, 1);
    EXPECT_EQ(outcome.Files[0].Tables[1].TableIndex, 0);
    // Both entries of hash 0x20; the empty msgstr of MAIN/30 is not counted.
    EXPECT_EQ(outcome.Files[0].Tables[1].Replaced, 2);
}

TEST(PoImport, StoredAsATxtLineIsStored) {
    // The same screen text through both imports gives the same bytes.
    const std::string screen = " \t\xC0\xC1 ~r~ z\xFF  ";
    for (const TextSettings& settings : {kPlain, kIvDecoding}) {
        GxtDocument viaTxt = Sample();
        // Key 0010 of a .txt line and MAIN/10 in PO name the same entry. The text is given in
        // Windows-1251 here and in UTF-8 below.
        ApplyImportLines(viaTxt, 0, {{"0010", screen}}, ExchangeFormat::Txt, settings);
        GxtDocument viaPo = Sample();
        std::string po =
            "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \" \\t\xD0\x90\xD0\x91 ~r~ z\xD1\x8F  \"\n";
        // The tab at the start causes no error under GTA IV decoding, though its tables have no
        // code for one: trimming comes before the check for characters that cannot be stored.
        const PoImportOutcome outcome = ImportPoBytes(viaPo, "x.po", po, settings);
        ASSERT_TRUE(outcome.Applied) << outcome.Message;
        EXPECT_EQ(Texts(viaPo.Tables[0]), Texts(viaTxt.Tables[0]));
    }
}

TEST(PoImport, EachErrorNamesFileAndLineAndChangesNothing) {
    const std::string good = "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"1\"\n\n";
    // Errors about which entry is meant give the line of its msgctxt; those about a msgstr give
    // the line of the string piece at fault. With msgctxt on 5 and msgstr on 7, the pieces "x" and
    // "y\nz" are on 8 and 9, so the line feed is reported at 9.
    const struct {
        std::string bytes;
        TextSettings settings;
        std::string message;  // after "bad.po:"
    } cases[] = {
        {good + "msgid \"x\"\nmsgstr \"y\" z\n", kPlain,
         "6: syntax error: unexpected \"z\" after msgstr"},
        {good + "msgctxt \"MAIN/20\"\nmsgid \"two\"\nmsgid_plural \"twos\"\nmsgstr[0] \"2\"\n",
         kPlain, "7: a plural entry (msgid_plural): a GXT text has only one form"},
        {good + "msgctxt \"MENU/10\"\nmsgid \"x\"\nmsgstr \"\"\n", kPlain,
         "5: msgctxt \"MENU/10\": the GXT file holds no table \"MENU\""},
        {good + "msgctxt \"MAIN/40\"\nmsgid \"x\"\nmsgstr \"\"\n", kPlain,
         "5: msgctxt \"MAIN/40\": table \"MAIN\" holds no entry 40"},
        {good + "msgctxt \"MAIN/010\"\nmsgid \"x\"\nmsgstr \"y\"\n", kPlain,
         "5: msgctxt \"MAIN/010\" is not TABLE/KEY (KEY in upper-case hexadecimal)"},
        {good + "msgid \"x\"\nmsgstr \"y\"\n", kPlain,
         "5: an entry without msgctxt, which names no GXT entry"},
        {good + "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"\"\n", kPlain,
         "5: msgctxt \"MAIN/10\" appears twice (first at line 1)"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"\"\n\"ok \xE2\x82\xAC \xE2\x80\x94 "
                "\xE2\x82\xAA\"\n",
         kPlain, "8: msgstr holds \"\xE2\x82\xAA\" (U+20AA), which Windows-1251 cannot hold"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"\\x01\\xC0\"\n", kPlain,
         "7: msgstr is not valid UTF-8"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"a\\000b\"\n", kPlain,
         "7: msgstr holds U+0000, which a GXT text cannot store"},
        // The fixed GTA IV tables have no code for a tab.
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"x\\ty\"\n", kIvDecoding,
         "7: msgstr holds U+0009, which the GTA IV transcoding cannot store"},
        // Stored, ё and « would come back as к and “ (their codes are those
        // of other characters), and with the default map Б as 6.
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"ёлка\"\n", kIvDecoding,
         "7: msgstr holds \"ё\" (U+0451), which the GTA IV transcoding cannot store"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"“да” «нет»\"\n", kIvDecoding,
         "7: msgstr holds \"«\" (U+00AB), which the GTA IV transcoding cannot store"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"МОСТ Бор\"\n", kSaDecoding,
         "7: msgstr holds \"Б\" (U+0411), which the font map cannot store"},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=KOI8-R\\n\"\n", kPlain,
         "2: the file is in \"KOI8-R\", not UTF-8 (msgconv --to-code=UTF-8 converts it)"},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"\"\n", kPlain,
         "4: a second header entry"},
        // A blank msgstr would empty the entry; a line break would not survive
        // the text exchange. Errors in a continued string name its line.
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"   \"\n", kPlain,
         "7: msgstr is blank, which would empty the entry"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"\"\n\"x\"\n\"y\\nz\"\n", kPlain,
         "9: msgstr holds a line feed, which a GXT text cannot keep through the text exchange"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"x\\r\"\n", kPlain,
         "7: msgstr holds a carriage return, which a GXT text cannot keep through the text "
         "exchange"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"x\"\n\"y\\tz\"\n", kIvDecoding,
         "8: msgstr holds U+0009, which the GTA IV transcoding cannot store"},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"ok\"\n\"\\xC0\"\n", kPlain,
         "8: msgstr is not valid UTF-8"},
        // Escapes as written.
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"x\\400\"\n", kPlain,
         "7: syntax error: an invalid escape sequence \"\\400\""},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"\\q\"\n", kPlain,
         "7: syntax error: an invalid escape sequence \"\\q\""},
        {good + "msgctxt \"AUD/10\"\nmsgid \"a\"\nmsgstr \"\\xZ\"\n", kPlain,
         "7: syntax error: an invalid escape sequence \"\\x\""},
        // What a message quotes: control bytes and bytes that are not UTF-8
        // escaped.
        {good + "msgctxt \"M\\033[2J\xFF/10\"\nmsgid \"x\"\nmsgstr \"\"\n", kPlain,
         "5: msgctxt \"M\\x1B[2J\\xFF/10\" is not TABLE/KEY (KEY in upper-case hexadecimal)"},
        {good + "\x1B[2J\n", kPlain, "5: syntax error: unexpected \"\\x1B\""},
        {good + "msgctxt \"A\" \xD0\x90\n", kPlain,
         "5: syntax error: unexpected \"\xD0\x90\" after msgctxt"},
        {good + "msgctxt \"A\" \xD0\n", kPlain,
         "5: syntax error: unexpected \"\\xD0\" after msgctxt"},
        {good + "msgctxt \"MAIN/20#3\"\nmsgid \"x\"\nmsgstr \"\"\n", kPlain,
         "5: msgctxt \"MAIN/20#3\": table \"MAIN\" holds no entry 20#3"},
    };
    // The message is compared whole, so it must hold one fault and nothing more. In the case with
    // €, — and ₪, Windows-1251 has the first two, and ₪ is the character named.
    for (const auto& c : cases) {
        GxtDocument doc = Sample();
        const PoImportOutcome outcome = ImportPoBytes(doc, "bad.po", c.bytes, c.settings);
        EXPECT_FALSE(outcome.Applied) << c.bytes;
        EXPECT_EQ(outcome.Message, "bad.po:" + c.message) << c.bytes;
        EXPECT_EQ(Texts(doc.Tables[0]), Texts(Sample().Tables[0])) << c.bytes;
        EXPECT_EQ(Texts(doc.Tables[1]), Texts(Sample().Tables[1])) << c.bytes;
    }
}

// A name or keyword of any length is quoted up to 80 characters.
TEST(PoImport, MessagesQuoteAtMostEightyCharacters) {
    const std::string longContext(100000, '\xD0');  // and not UTF-8
    const std::string longKeyword(100000, 'k');
    // The four reach the quoting by different ways: a context that is not UTF-8, a well-formed one
    // whose table does not exist, an unknown keyword, and one that merely begins like
    // msgid_plural.
    const std::string cases[] = {
        "msgctxt \"" + longContext + "\"\nmsgid \"x\"\nmsgstr \"\"\n",
        "msgctxt \"" + std::string(100000, 'A') + "/10\"\nmsgid \"x\"\nmsgstr \"\"\n",
        longKeyword + " \"x\"\n",
        "msgid_plural" + longKeyword + " \"x\"\n",
    };
    for (const std::string& bytes : cases) {
        GxtDocument doc = Sample();
        const PoImportOutcome outcome = ImportPoBytes(doc, "bad.po", bytes, kPlain);
        ASSERT_FALSE(outcome.Applied);
        // The limit of 80 applies before escaping; 80 bytes 0xD0 grow to 320 characters, which
        // with the words around the quote still stays below 500.
        EXPECT_LT(outcome.Message.size(), 500u) << outcome.Message;
        EXPECT_NE(outcome.Message.find("..."), std::string::npos) << outcome.Message;
    }
    // The dots come after the closing quote, which tells a cut name from one that itself ends in
    // dots.
    std::string escaped;
    for (int i = 0; i < 80; ++i) escaped += "\\xD0";
    GxtDocument doc = Sample();
    const PoImportOutcome outcome = ImportPoBytes(doc, "bad.po", cases[0], kPlain);
    EXPECT_EQ(outcome.Message, "bad.po:1: msgctxt \"" + escaped +
                                   "\"... is not TABLE/KEY (KEY in upper-case hexadecimal)");
}

TEST(PoImport, AFileThatNamesNoEntryIsAnError) {
    // Nothing at all, a comment alone, a header alone, and an obsolete entry alone. None of them
    // is a syntax error, but there is nothing to apply, and that is reported as a failure rather
    // than as an import of no texts.
    for (const std::string& bytes :
         {std::string(), std::string("\n# only a comment\n"),
          std::string("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"),
          std::string("#~ msgctxt \"MAIN/10\"\n#~ msgid \"one\"\n#~ msgstr \"1\"\n")}) {
        GxtDocument doc = Sample();
        const PoImportOutcome outcome = ImportPoBytes(doc, "none.po", bytes, kPlain);
        EXPECT_FALSE(outcome.Applied) << bytes;
        EXPECT_EQ(outcome.Message, "none.po names no entry") << bytes;
    }
}

// A msgstr that is what the entry shows, or the msgid its untouched entry
// still holds, changes nothing, whatever trimming or storing would do.
TEST(PoImport, WhatTheEntryHoldsAlreadyChangesNothing) {
    // Most of these texts would be altered or refused if they were handled as new ones: 0x10 would
    // be trimmed to "padded", 0x30 refused for its line feed and 0x40 refused as blank. The
    // comparison with what the entry holds must therefore come before those steps.
    GxtDocument doc = MakeDocument({MakeTable(
        "MAIN", {{0x10, "  padded  "}, {0x20, "\xC0 code"}, {0x30, "x\ny"}, {0x40, "   "}})});
    // Serialized bytes are compared, so a change outside the texts would show as well.
    const std::string before = SerializeGxt(doc);
    const std::string po =
        "msgctxt \"MAIN/10\"\nmsgid \"orig\"\nmsgstr \"  padded  \"\n\n"
        // shown as "А code" with GTA IV decoding; stored as 0xC0 it reads "Р"
        "msgctxt \"MAIN/20\"\nmsgid \"\xD0\x90 code\"\nmsgstr \"\xD0\x90 code\"\n\n"
        "msgctxt \"MAIN/30\"\nmsgid \"x\\ny\"\nmsgstr \"x\\ny\"\n\n"
        "msgctxt \"MAIN/40\"\nmsgid \"   \"\nmsgstr \"   \"\n";
    for (const TextSettings& settings : {kPlain, kIvDecoding}) {
        const PoImportOutcome outcome = ImportPoBytes(doc, "same.po", po, settings);
        ASSERT_TRUE(outcome.Applied) << outcome.Message;
        // The table is listed although nothing in it was replaced; Replaced counts changed texts,
        // not entries named in the file.
        EXPECT_EQ(outcome.Files[0].Tables[0].Replaced, 0);
        EXPECT_EQ(SerializeGxt(doc), before);
    }
    // The same msgstr for an entry that holds something else is stored.
    const PoImportOutcome outcome = ImportPoBytes(
        doc, "other.po", "msgctxt \"MAIN/40\"\nmsgid \"x\"\nmsgstr \"  padded  \"\n", kPlain);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    // Here msgstr is neither what the entry shows nor its msgid, so it is handled as a new text
    // and its blanks are trimmed off.
    EXPECT_EQ(Texts(doc.Tables[0])[3], "padded");
}

// gettext's rule: a fuzzy entry is a guess, and changes nothing unless asked.
TEST(PoImport, FuzzyEntriesChangeNothingUnlessAsked) {
    const std::string po =
        "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"1\"\n\n"
        "#, fuzzy\nmsgctxt \"MAIN/30\"\nmsgid \"three\"\nmsgstr \"3\"\n\n"
        "#, fuzzy\nmsgctxt \"MAIN/20\"\nmsgid \"two\"\nmsgstr \"two\"\n\n"  // unchanged anyway
        "#, c-format, fuzzy\nmsgctxt \"AUD/10\"\nmsgid \"aud\"\nmsgstr \"\"\n\"4\"\n";
    GxtDocument doc = Sample();
    PoImportOutcome outcome = ImportPoBytes(doc, "f.po", po, kPlain);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_EQ(Texts(doc.Tables[0]), (Strings{"1", "two", "three", "two again"}));
    EXPECT_EQ(Texts(doc.Tables[1]), Strings{"aud"});
    // MAIN/30 and AUD/10. The fuzzy MAIN/20 is not counted, as its msgstr is the text the entry
    // holds already.
    EXPECT_EQ(outcome.FuzzyLeft, 2);
    // The line is that of the msgstr: the first entry and its blank line take 1 to 4, the flag is
    // on 5, msgctxt on 6 and msgstr on 8.
    EXPECT_EQ(outcome.FirstFuzzyLeft, "f.po:8");

    // Starts again from the sample, as the import above stored "1".
    doc = Sample();
    PoImportOptions options;
    options.UseFuzzy = true;
    outcome = ImportPoBytes(doc, "f.po", po, kPlain, options);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_EQ(Texts(doc.Tables[0]), (Strings{"1", "two", "3", "two again"}));
    EXPECT_EQ(Texts(doc.Tables[1]), Strings{"4"});
    EXPECT_EQ(outcome.FuzzyLeft, 0);
}

// Gives the hash comment an export would have written had the entry then held these stored bytes.
// A test makes an entry look changed since by passing a text other than the one in Sample().
std::string BaseLine(std::string_view stored) {
    return "#. " + PoBaseComment(PoBaseHash(stored)) + "\n";
}

// An entry whose text changed since the export is newer work: every such
// entry is listed and nothing changes, unless they are to be overwritten.
TEST(PoImport, EntriesChangedSinceTheExportAreConflicts) {
    // MAIN/10 and AUD/10 carry hashes of texts the document does not hold, so they conflict.
    // MAIN/20 matches its hash. MAIN/20#2 has a hash that does not match, but its msgstr is what
    // the entry holds, so there is nothing to overwrite. MAIN/30 has no hash to compare. The note
    // before AUD/10 shows that the hash line need not be the first comment.
    const std::string po =
        BaseLine("one before") + "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"1\"\n\n" +
        BaseLine("two") + "msgctxt \"MAIN/20\"\nmsgid \"two\"\nmsgstr \"2\"\n\n" +
        "msgctxt \"MAIN/30\"\nmsgid \"three\"\nmsgstr \"3\"\n\n" +  // from elsewhere
        BaseLine("x") + "msgctxt \"MAIN/20#2\"\nmsgid \"two\"\nmsgstr \"two again\"\n\n" +
        "#. note\n" + BaseLine("aud before") + "msgctxt \"AUD/10\"\nmsgid \"aud\"\nmsgstr \"5\"\n";
    GxtDocument doc = Sample();
    PoImportOutcome outcome = ImportPoBytes(doc, "c.po", po, kPlain);
    EXPECT_FALSE(outcome.Applied);
    // Conflicts give the line of msgctxt, not of the hash comment above it, and the message is the
    // whole list joined by line feeds.
    EXPECT_EQ(outcome.Message, "c.po:2: conflict MAIN/10\nc.po:22: conflict AUD/10");
    EXPECT_EQ(outcome.Conflicts, (Strings{"c.po:2: conflict MAIN/10", "c.po:22: conflict AUD/10"}));
    EXPECT_EQ(Texts(doc.Tables[0]), Texts(Sample().Tables[0]));
    EXPECT_EQ(Texts(doc.Tables[1]), Texts(Sample().Tables[1]));

    PoImportOptions overwrite;
    overwrite.Overwrite = true;
    outcome = ImportPoBytes(doc, "c.po", po, kPlain, overwrite);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    // Overwriting still lists both conflicts, so a caller can tell which newer texts were
    // replaced.
    EXPECT_EQ(outcome.Conflicts.size(), 2u);
    // MAIN/30, which came without a hash: it is stored all the same and counted.
    EXPECT_EQ(outcome.Unchecked, 1);
    EXPECT_EQ(Texts(doc.Tables[0]), (Strings{"1", "2", "3", "two again"}));
    EXPECT_EQ(Texts(doc.Tables[1]), Strings{"5"});
}

// A text that is not fuzzy ends the review of its entry; a changed one was
// translated from its msgid.
TEST(PoImport, ATextThatIsNotFuzzyEndsTheReview) {
    EntryStates states;
    EntryRecord review;
    review.State = EntryState::NeedsReview;
    review.EarlierOriginal = "old";
    review.Note = "kept";
    // The three entries begin under review with the same record, so the differences in Records
    // come from the PO file alone.
    for (std::uint32_t hash : {0x10u, 0x20u, 0x30u}) states.Set({"MAIN", hash}, review);
    const std::string po =
        "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"1\"\n\n"
        "msgctxt \"MAIN/20\"\nmsgid \"two\"\nmsgstr \"two\"\n\n"  // approved as it is
        "#, fuzzy\nmsgctxt \"MAIN/30\"\nmsgid \"three\"\nmsgstr \"3\"\n";
    GxtDocument doc = Sample();
    PoImportOptions options;
    options.States = &states;
    const PoImportOutcome outcome = ImportPoBytes(doc, "r.po", po, kPlain, options);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    // The review state and the earlier original are gone, the note stays, and the hash is of the
    // msgid the new text was translated from.
    EntryRecord translated;
    translated.Note = "kept";
    translated.OriginalHash = OriginalTextHash("one");
    // The text stayed as it was, so no OriginalHash is recorded.
    EntryRecord approved;
    approved.Note = "kept";
    // MAIN/30 has no record here: its text is fuzzy and was not used.
    EXPECT_EQ(outcome.Records,
              (std::vector<PoRecordChange>{{0, 0, EntryAddress{"MAIN", 0x10}, translated},
                                           {0, 1, EntryAddress{"MAIN", 0x20}, approved}}));

    // Imported with --use-fuzzy, a fuzzy text is still a guess.
    doc = Sample();
    options.UseFuzzy = true;
    const PoImportOutcome guessed = ImportPoBytes(doc, "r.po", po, kPlain, options);
    ASSERT_TRUE(guessed.Applied) << guessed.Message;
    EXPECT_EQ(Texts(doc.Tables[0])[2], "3");
    // MAIN/30 now holds "3", yet its review goes on: using a fuzzy text does not confirm it.
    EXPECT_EQ(guessed.Records, outcome.Records);
}

TEST(PoImport, AllFilesAreCheckedBeforeAnyChanges) {
    testing::TempFolder folder;
    const auto first = folder.Put("a.po", "msgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"1\"\n");
    const auto second = folder.Put("b.po", "msgctxt \"AUD/10\"\nmsgid \"aud\"\nmsgstr \"2\"\n");
    const auto again = folder.Put("c.po", "\nmsgctxt \"MAIN/10\"\nmsgid \"one\"\nmsgstr \"\"\n");

    GxtDocument doc = Sample();
    // The clash lies in the last file, behind two that are good by themselves; the untouched MAIN
    // shows that the first is not stored before the last is checked.
    PoImportOutcome outcome = ImportPoFiles(doc, {first, second, again}, kPlain);
    EXPECT_FALSE(outcome.Applied);
    EXPECT_EQ(outcome.Message, testing::ToUtf8(again) +
                                   ":2: msgctxt \"MAIN/10\" appears twice (first at " +
                                   testing::ToUtf8(first) + ":1)");
    EXPECT_EQ(Texts(doc.Tables[0]), Texts(Sample().Tables[0]));

    outcome = ImportPoFiles(doc, {first, folder / "missing.po"}, kPlain);
    EXPECT_FALSE(outcome.Applied);
    // The end of the message is the system's own wording, which differs between platforms, so it
    // is asked for here and not written out.
    EXPECT_EQ(outcome.Message,
              "File " + testing::ToUtf8(folder / "missing.po") + " not found. " +
                  std::make_error_code(std::errc::no_such_file_or_directory).message() + ".");
    EXPECT_EQ(Texts(doc.Tables[0]), Texts(Sample().Tables[0]));

    // The two refused imports left the document as it was, so the same one can be used.
    outcome = ImportPoFiles(doc, {first, second}, kPlain);
    ASSERT_TRUE(outcome.Applied) << outcome.Message;
    EXPECT_EQ(Texts(doc.Tables[0])[0], "1");
    EXPECT_EQ(Texts(doc.Tables[1])[0], "2");
    ASSERT_EQ(outcome.Files.size(), 2u);
    EXPECT_EQ(outcome.Files[1].File, second);
}

}  // namespace
}  // namespace korvat
