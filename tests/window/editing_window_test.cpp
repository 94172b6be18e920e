// The find, replace, add and delete commands driven through the real main
// window, with every message box answered by a script.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "document/CRC32u.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "transcoding/fixed_transcoding.h"
#include "window/AddNameU.h"
#include "window/find_dialog.h"
#include "window/mainU.h"
#include "window/platform/cp1251_text.h"
#include "window/platform/paths.h"
#include "window/replasU.h"
#include "window_fixture.h"

namespace korvat {
namespace {

struct Entry {
    std::string Name;  // hashed in the mode of the test; "#hex" gives the hash itself
    std::string Text;
};
using NamedTable = std::pair<std::string, std::vector<Entry>>;

using testing::FindNamed;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Rows as the name order shows them: ordinal byte order.
QStringList SortedNames(std::vector<std::string> names) {
    // Names of unknown keys are hexadecimal hashes whose place among the others depends on the
    // hash, so tests sort the expected rows instead of spelling out the order.
    std::sort(names.begin(), names.end());
    QStringList rows;
    for (const auto& name : names) rows << QString::fromStdString(name);
    return rows;
}

class EditingWindowTest : public testing::WindowTest {
  protected:
    void SetUp() override { main_ = &Start(); }

    // Both commands are toggles, so each is triggered when the present state differs from the
    // wanted one. Call this before Open and WriteDictionary: the mode decides how names are hashed
    // and which dictionary file is used.
    void SetMode(bool gtasa, bool decoding) {
        if (W().Work().GTASA() != gtasa) Trigger("GTASA1");
        if (W().Work().Usedecoding() != decoding) Trigger("Usedecoding1");
        ASSERT_EQ(Action("GTASA1")->isChecked(), gtasa);
        ASSERT_EQ(Action("Usedecoding1")->isChecked(), decoding);
    }

    // Writes an 8-bit GXT file whose keys are hashed in the current mode and opens it.
    void Open(const std::vector<NamedTable>& tables) {
        // A name becomes its hash here, since the tests open files that hold hashes and no names.
        // "#10" gives 0x10 as it stands, while "ABC" goes through KeyHash in the current mode.
        std::vector<testing::TableSpec> layouts;
        for (const auto& [name, entries] : tables) {
            testing::TableSpec layout{name, {}};
            for (const auto& e : entries) {
                const std::uint32_t hash =
                    e.Name.rfind("#", 0) == 0
                        ? static_cast<std::uint32_t>(std::stoul(e.Name.substr(1), nullptr, 16))
                        : KeyHash(e.Name, W().Work().GTASA());
                layout.Entries.push_back({hash, e.Text});
            }
            layouts.push_back(layout);
        }
        // Opening a file must not change the mode, or the hashes just made would no longer match
        // the names a test searches for.
        const bool gtasa = W().Work().GTASA();
        // The qualified name is needed because this Open hides the one of the base class.
        WindowTest::Open(MakeGxt("test.gxt", layouts));
        ASSERT_EQ(W().Work().GTASA(), gtasa);
        ASSERT_EQ(Doc().TableCount(), static_cast<int>(tables.size()));
        dialogs_.ClearShown();
    }

    // A dictionary in the program folder holding these names.
    void WriteDictionary(const std::vector<std::string>& names) {
        // The file is a four-byte number, the names each ended by a zero byte, and four zero
        // bytes. The number is the offset where the names end: for "ZZZ" it is 4 + 4 = 8, in a
        // file of 12 bytes.
        std::string body;
        for (const auto& n : names) body += n + '\0';
        const std::uint32_t end = static_cast<std::uint32_t>(4 + body.size());
        std::string bytes(reinterpret_cast<const char*>(&end), 4);
        bytes += body + std::string(4, '\0');
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the program reads it.
        std::ofstream(DictionaryPath(), std::ios::binary) << bytes;
    }
    std::filesystem::path DictionaryPath() const {
        return ProgramDir() / DictionaryFile(W().Work().GTASA());
    }
    // Reads the file from disk again, so a test sees what the program wrote and not what it holds
    // in memory.
    std::vector<std::string> DictionaryNames() const {
        std::ifstream in(DictionaryPath(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        return ParseDictionary(bytes);
    }

    void SelectTable(int row) { ClickTable(row); }
    void SelectRow(int row) { ClickEntry(row); }
    int Table() const { return ListBox1()->ItemIndex(); }
    int Row() const { return ListBox2()->ItemIndex(); }
    std::string TextBox() const { return TextBoxBytes(); }
    QString RowName(int row) const { return ListBox2()->Row(row); }
    QStringList Rows() const {
        QStringList rows;
        for (int r = 0; r < ListBox2()->Count(); ++r) rows << RowName(r);
        return rows;
    }
    // The text of the latest dialog of whatever kind, or an empty string when none was shown since
    // the last ClearShown().
    QString LastMessage() const {
        return dialogs_.Shown().empty() ? QString() : dialogs_.Shown().back().Text;
    }

    // WithModal runs the function while the command's dialog is open, because Trigger does not
    // return before a modal dialog closes.
    void Replace(const QString& find, const QString& with) {
        WithModal("Replase1", "replasF", [&](QDialog& dialog) {
            FindNamed<QLineEdit>(dialog, "FindEdit")->setText(find);
            FindNamed<QLineEdit>(dialog, "RepEdit")->setText(with);
            FindNamed<QPushButton>(dialog, "ReplaBTN")->click();
        });
    }
    // Tells by the number of keys whether an entry was added. The selected table is looked up
    // before and after, so a table must be selected and must stay selected.
    bool Add(const QString& typed) {
        const std::size_t before = Doc().Tables[Table()].Keys().size();
        WithModal("AddTab1", "AddNameF", [&](QDialog& dialog) {
            FindNamed<QLineEdit>(dialog, "AddNameText")->setText(typed);
            FindNamed<QPushButton>(dialog, "AddBtn1")->click();
        });
        return Doc().Tables[Table()].Keys().size() > before;
    }
    void AddKeyNames() { Trigger("AddKeyName1"); }

    TmainF* main_ = nullptr;
};

// This is the wording of the find commands. Replace reports the same with a full stop at the end,
// so its tests spell that text out.
const QString kNothingFound = U("Ничего не найдено");
const QString kSaRule = U("Имя должно быть Не больше 7 символов (A..Z,_,@)");
const QString kIvRule = U("В Имени могут быть только английские символы A..Z и символ _");

TEST_F(EditingWindowTest, FindNameUpperCasesAndTrimsInGtaSaModeAndTakesTheEarlierTable) {
    Open({{"MAIN", {{"ONE", "first"}, {"ABC", "in main"}}}, {"SECOND", {{"ABC", "in second"}}}});
    SelectTable(1);
    // Trimmed and put in upper case this is ABC. Table 1 is selected and has that name too, but
    // the search by name begins at the first table.
    FindName(U("  abc \t"));
    EXPECT_TRUE(dialogs_.Shown().empty());
    EXPECT_EQ(Table(), 0);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(TextBox(), "in main");
    EXPECT_TRUE(FindDialogNamed("FindDialog1")->isVisible());  // stays open for more searches
    EXPECT_TRUE(Label1()->text().isEmpty());

    // Eight letters, one more than the rule allows.
    FindName(U("abcdefgh"));
    EXPECT_EQ(LastMessage(), kSaRule);
    FindName(HexKeyName(KeyHash("ABC", true)).c_str());  // a hexadecimal name is a name too
    EXPECT_EQ(LastMessage(), kSaRule);
    FindName(U("NOSUCH"));
    EXPECT_EQ(LastMessage(), kNothingFound);
    EXPECT_EQ(TextBox(), "in main");
}

TEST_F(EditingWindowTest, FindNameKeepsTheCaseInGtaIvMode) {
    SetMode(false, false);
    Open({{"MAIN", {{"ONE", "first"}, {"ABC", "found"}}}});
    // Lower case is refused here rather than converted, and the selection stays on the first row.
    FindName(U("abc"));
    EXPECT_EQ(LastMessage(), kIvRule);
    EXPECT_EQ(Row(), 0);
    FindName(U("ABC"));
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(TextBox(), "found");
}

TEST_F(EditingWindowTest, BlanksOnlySearchTheHashOfTheEmptyName) {
    // Blanks are trimmed away, and the hash of the empty name is FFFFFFFF, so the entry is given
    // that hash directly.
    Open({{"MAIN", {{"ONE", "first"}, {"#FFFFFFFF", "empty name"}}}});
    FindName(U("   "));
    EXPECT_TRUE(dialogs_.Shown().empty());
    EXPECT_EQ(TextBox(), "empty name");
}

TEST_F(EditingWindowTest, FindNameWithKeyNamesLearnsTheNameOnce) {
    WriteDictionary({"ZZZ"});
    Open({{"MAIN", {{"ZZZ", "z"}, {"ABC", "learned"}, {"MMM", "m"}}}});
    AddKeyNames();
    ASSERT_TRUE(W().Work().KeyNamesActive());
    FindName(U("abc"));
    // MMM is in neither the dictionary nor a search, so it keeps its hash as its name, while ABC
    // is now shown by name.
    EXPECT_EQ(Rows(), SortedNames({"ABC", HexKeyName(KeyHash("MMM", true)), "ZZZ"}));
    EXPECT_EQ(RowName(Row()), U("ABC"));
    EXPECT_EQ(Edit1()->text(), U("ABC"));
    EXPECT_EQ(TextBox(), "learned");
    FindName(U("abc"));
    // The second search finds a name already known and must not add it to the dictionary again.
    EXPECT_EQ(DictionaryNames(), (std::vector<std::string>{"ZZZ", "ABC"}));
    EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(EditingWindowTest, FindNameWithoutKeyNamesOnlySelects) {
    WriteDictionary({"ZZZ"});
    Open({{"MAIN", {{"ZZZ", "z"}, {"ABC", "found"}}}});
    // With key names off the entry is selected but still shown by its hash, and the dictionary is
    // left as it was.
    FindName(U("abc"));
    EXPECT_EQ(RowName(Row()), U(HexKeyName(KeyHash("ABC", true)).c_str()));
    EXPECT_EQ(DictionaryNames(), (std::vector<std::string>{"ZZZ"}));
}

TEST_F(EditingWindowTest, LearningWithoutADictionarySaysSoAndKeepsTheName) {
    WriteDictionary({"ZZZ"});
    Open({{"MAIN", {{"ZZZ", "z"}, {"ABC", "found"}}}});
    AddKeyNames();
    // The names are already loaded when the file goes, so the search works and it is the writing
    // of the new name that fails. The name stays in the list all the same.
    std::filesystem::remove(DictionaryPath());
    FindName(U("abc"));
    EXPECT_EQ(LastMessage(), U("Couldn't find GTASA.nke."));
    EXPECT_EQ(RowName(Row()), U("ABC"));
}

TEST_F(EditingWindowTest, AddKeyNameNamesSortsAndShowsTheFirstEntry) {
    WriteDictionary({"BEE", "ANT"});
    // ANT is in both tables, and a dictionary name goes to one entry only. MAIN comes first and
    // takes it, so the entry in OTHER still shows its hash.
    Open({{"MAIN", {{"CAT", "c"}, {"BEE", "b"}, {"ANT", "a"}}}, {"OTHER", {{"ANT", "x"}}}});
    SelectTable(1);
    AddKeyNames();
    EXPECT_TRUE(W().Work().KeyNamesActive());
    EXPECT_EQ(Table(), 1);
    EXPECT_EQ(RowName(0),
              U(HexKeyName(KeyHash("ANT", true)).c_str()));  // the earlier table took it
    SelectTable(0);
    EXPECT_EQ(Rows(), SortedNames({HexKeyName(KeyHash("CAT", true)), "ANT", "BEE"}));
    EXPECT_TRUE(Label1()->text().isEmpty());
}

// A missing dictionary is no error for this command: it stays silent, key names stay off and the
// selection does not move.
TEST_F(EditingWindowTest, AddKeyNameWithoutDictionaryChangesNothing) {
    Open({{"MAIN", {{"CAT", "c"}}}});
    AddKeyNames();
    EXPECT_FALSE(W().Work().KeyNamesActive());
    EXPECT_TRUE(dialogs_.Shown().empty());
    EXPECT_EQ(Row(), 0);
}

TEST_F(EditingWindowTest, FindNextWalksEveryHitOnceThenReportsNothing) {
    Open({{"T0", {{"A", "cat"}, {"B", "dog"}}},
          {"T1", {{"C", "a cat"}, {"D", "Cat"}, {"E", "cats and cats"}}},
          {"T2", {{"F", "bobcat"}}}});
    // The search starts at the selected table, so the "cat" in T0 is never reached. "Cat" differs
    // in case, and "cats and cats" is one hit although the word is in it twice.
    SelectTable(1);
    FindString(U("cat"));
    std::vector<std::pair<int, std::string>> hits{{Table(), TextBox()}};
    // In "a cat" the word starts at position 2, and the box selects exactly the part found.
    EXPECT_EQ(RichEdit1()->textCursor().selectionStart(), 2);
    EXPECT_EQ(RichEdit1()->textCursor().selectedText(), U("cat"));
    EXPECT_FALSE(FindDialogNamed("FindDialog2")->isVisible());
    for (int i = 0; i < 2; ++i) {
        Trigger("Findnext1");
        hits.push_back({Table(), TextBox()});
    }
    EXPECT_EQ(hits, (std::vector<std::pair<int, std::string>>{
                        {1, "a cat"}, {1, "cats and cats"}, {2, "bobcat"}}));
    EXPECT_TRUE(dialogs_.Shown().empty());
    Trigger("Findnext1");
    EXPECT_EQ(LastMessage(), kNothingFound);
    EXPECT_EQ(TextBox(), "bobcat");  // the selection stays
    // After the last hit the search starts over from index 0 of the table selected then.
    EXPECT_EQ(W().Work().FindResumeIndex(), 0);
}

TEST_F(EditingWindowTest, FindNextContinuesInAHandChosenTableAtTheRememberedIndex) {
    Open({{"T0", {{"A", "x"}, {"B", "hit"}}}, {"T1", {{"C", "hit"}, {"D", "hit"}, {"E", "hit"}}}});
    FindString(U("hit"));
    // The hit was at index 1 of T0, so the search goes on from 2. That index is kept when another
    // table is chosen by hand, so the next hit is row 2 of T1, past C and D.
    ASSERT_EQ(W().Work().FindResumeIndex(), 2);
    SelectTable(1);
    Trigger("Findnext1");
    EXPECT_EQ(Table(), 1);
    EXPECT_EQ(Row(), 2);
}

TEST_F(EditingWindowTest, FindStringComparesDecodedTextWithDecodingOn) {
    SetMode(false, true);
    const std::string word = "\xEC\xE8\xF0";  // "мир" in Windows-1251
    // The file holds encoded text, so the search has to decode each entry before comparing.
    Open({{"T0", {{"A", "x"}, {"B", FixedEncode("\xCF\xF0\xE8\xE2\xE5\xF2 " + word)}}}});
    FindString(ui::BytesToQString(word));
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(RichEdit1()->textCursor().selectedText(), ui::BytesToQString(word));
    // With decoding off the stored bytes are compared as they are, and the same word is no longer
    // found.
    SetMode(false, false);
    FindString(ui::BytesToQString(word));
    EXPECT_EQ(LastMessage(), kNothingFound);
}

TEST_F(EditingWindowTest, ReplaceCountsFromTheSelectedTableAndShowsTheLastChange) {
    std::vector<NamedTable> tables;
    for (int t = 0; t < 10; ++t)
        tables.push_back({"T" + std::to_string(t), {{"K" + std::to_string(t), "word"}}});
    // Of these "aaaa" becomes "aa" and "xaay" becomes "xay"; the result of a replacement is not
    // searched again. "no" and "AA" stay, which makes 2 rows.
    tables[5].second = {{"A5", "aaaa"}, {"B5", "no"}, {"C5", "xaay"}, {"D5", "AA"}};
    Open(tables);
    SelectTable(3);
    Replace(U("aa"), U("a"));
    // Tables 3 to 9 were searched, so the count is 7, whether or not a table had a change. The
    // selection goes to the last row changed, index 2 of T5.
    EXPECT_EQ(LastMessage(), U("Произведена замена в 2-ти строках 7-ти таблиц "));
    EXPECT_EQ(Table(), 5);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(TextBox(), "xay");
    EXPECT_EQ(Doc().Tables[5].Key(0).Text(), "aa");
    EXPECT_EQ(Doc().Tables[5].Key(3).Text(), "AA");  // case counts
    EXPECT_NE(Label1()->text(), U("SAVE Ctrl+S "));

    SelectTable(6);
    // An empty replacement deletes the word. From table 6 on there are 4 tables with one row each.
    Replace(U("word"), QString());
    EXPECT_EQ(LastMessage(), U("Произведена замена в 4-ти строках 4-ти таблиц "));
    EXPECT_EQ(Doc().Tables[9].Key(0).Text(), "");
    EXPECT_EQ(Doc().Tables[3].Key(0).Text(), "word");  // before the selected table

    Replace(U("Word"), U("x"));
    EXPECT_EQ(LastMessage(), U("Ничего не найдено."));
    Replace(QString(), U("x"));  // an empty text to find does nothing
    EXPECT_EQ(LastMessage(), U("Ничего не найдено."));
}

TEST_F(EditingWindowTest, ReplaceReencodesCyrillicWithDecodingOn) {
    SetMode(false, true);
    const std::string before = "\xEC\xE8\xF0 \xEC\xE8\xF0";  // "мир мир"
    Open({{"T0", {{"A", FixedEncode(before)}}}});
    Replace(ui::BytesToQString("\xEC\xE8\xF0"), ui::BytesToQString("\xE4\xEE\xEC"));  // -> "дом"
    // The document keeps the encoded form while the text box shows the decoded one, and both words
    // of the row are replaced.
    EXPECT_EQ(Doc().Tables[0].Key(0).Text(), FixedEncode("\xE4\xEE\xEC \xE4\xEE\xEC"));
    EXPECT_EQ(TextBox(), "\xE4\xEE\xEC \xE4\xEE\xEC");
}

TEST_F(EditingWindowTest, AddInGtaSaModeChecksTheRuleAndTheWholeDocument) {
    WriteDictionary({"ZZZ"});
    Open({{"MAIN", {{"ONE", "1"}}}, {"OTHER", {{"TAKEN", "2"}}}});
    // The field starts out holding its own object name, which at 11 characters breaks the rule
    // when it is sent unchanged.
    EXPECT_EQ(Find<QLineEdit>("AddNameText")->text(), U("AddNameText"));
    EXPECT_FALSE(Add(U("AddNameText")));
    EXPECT_EQ(LastMessage(), kSaRule);
    EXPECT_FALSE(Add(U("abcdefgh")));
    EXPECT_EQ(LastMessage(), kSaRule);
    // The name is taken in OTHER while MAIN is selected: names must be unique in the whole
    // document, not just in the table.
    EXPECT_FALSE(Add(U("taken")));
    EXPECT_EQ(LastMessage(), U("Такое Имя уже существует"));
    dialogs_.ClearShown();
    // Seven letters are the longest name allowed.
    EXPECT_TRUE(Add(U("abcdefg")));
    EXPECT_TRUE(dialogs_.Shown().empty());
    const std::uint32_t hash = KeyHash("ABCDEFG", true);
    EXPECT_EQ(RowName(Row()), U(HexKeyName(hash).c_str()));
    EXPECT_EQ(TextBox(), "Add string");
    EXPECT_TRUE(Label1()->text().isEmpty());
    EXPECT_EQ(Find<QLineEdit>("AddNameText")->text(), U("abcdefg"));  // kept for the next use
    // Adding writes the name to the dictionary even with key names off, unlike searching, which
    // leaves the file alone then.
    EXPECT_EQ(DictionaryNames(), (std::vector<std::string>{"ZZZ", "ABCDEFG"}));
    const auto& keys = Doc().Tables[0].Keys();
    ASSERT_EQ(keys.size(), 2u);
    // A new entry is inserted by its hash, not appended, so the table stays in ascending order.
    EXPECT_LT(keys[0].Hash, keys[1].Hash);
}

TEST_F(EditingWindowTest, AddInGtaIvModeKeepsUnsignedHashOrderAndShowsTheName) {
    SetMode(false, false);
    WriteDictionary({"ZZZ"});
    // A name whose hash has the top bit set goes after hashes 10 and 30.
    std::string top;
    // Takes the first letter whose hash has the top bit set. Compared as signed numbers such a
    // hash would be negative and come before 10 and 30.
    for (char c = 'A'; c <= 'Z' && top.empty(); ++c)
        if (KeyHash(std::string(1, c), false) & 0x80000000u) top = std::string(1, c);
    ASSERT_FALSE(top.empty());
    Open({{"MAIN", {{"#10", "a"}, {"#30", "b"}}}});
    AddKeyNames();
    ASSERT_TRUE(W().Work().KeyNamesActive());
    // Typed in lower case and stored in upper case: adding converts the name in this mode too,
    // although searching refuses lower case.
    EXPECT_TRUE(Add(QString::fromStdString(top).toLower()));
    const auto& keys = Doc().Tables[0].Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].Hash, 0x10u);
    EXPECT_EQ(keys[1].Hash, 0x30u);
    EXPECT_EQ(Doc().Tables[0].Key(2).Name(), top);
    EXPECT_EQ(Rows(), (QStringList{U("10"), U("30"), QString::fromStdString(top)}));
    EXPECT_EQ(Edit1()->text(), QString::fromStdString(top));
    EXPECT_TRUE(Add(U("AddNameText")));  // no length limit in this mode
}

TEST_F(EditingWindowTest, AddWithoutADictionarySaysSoAndKeepsTheEntry) {
    Open({{"MAIN", {{"ONE", "1"}}}});
    // The entry goes in first and the missing file is reported, so a message here does not mean
    // that the name was refused.
    EXPECT_TRUE(Add(U("new")));
    EXPECT_EQ(LastMessage(), U("Couldn't find GTASA.nke."));
    EXPECT_EQ(Doc().Tables[0].KeyCount(), 2);
}

TEST_F(EditingWindowTest, DeleteSelectsTheEntryBeforeAndKeepsTheLastOne) {
    Open({{"MAIN",
           {{"#1", "a"},
            {"#2", "b"},
            {"#3", "c"},
            {"#4", "d"},
            {"#5", "e"},
            {"#6", "f"},
            {"#7", "g"}}},
          {"ONE", {{"#8", "only"}}}});
    // Answering no must leave all seven entries in place.
    dialogs_.AnswerQuestion(false);
    Trigger("Delete1");
    EXPECT_EQ(LastMessage(), U("Удалить выбранную строку?"));
    EXPECT_EQ(Doc().Tables[0].KeyCount(), 7);

    dialogs_.AnswerQuestion(true);
    Trigger("Delete1");  // the first entry
    // No entry comes before the first, so the selection stays at row 0, where "b" has moved up.
    EXPECT_EQ(Row(), 0);
    EXPECT_EQ(TextBox(), "b");
    EXPECT_EQ(Label1()->text(), U("SAVE Ctrl+S "));

    // Six entries are left, so row 5 is the last, "g". Deleting it selects row 4, which is "f".
    SelectRow(5);
    dialogs_.AnswerQuestion(true);
    Trigger("Delete1");
    EXPECT_EQ(Row(), 4);
    EXPECT_EQ(TextBox(), "f");
    EXPECT_EQ(Rows(), (QStringList{"02", "03", "04", "05", "06"}));

    SelectTable(1);
    dialogs_.AnswerQuestion(true);
    Trigger("Delete1");
    // A table must keep one entry, so this one is refused and the count stays at 1.
    EXPECT_EQ(LastMessage(), U("Нельзя удвлять эту запись"));
    EXPECT_EQ(Doc().Tables[1].KeyCount(), 1);
}

TEST_F(EditingWindowTest, DeleteKeepsTheDisplaySortedByName) {
    WriteDictionary({"DOG", "ANT", "COW", "BEE"});
    Open({{"MAIN", {{"DOG", "d"}, {"ANT", "a"}, {"COW", "c"}, {"BEE", "b"}}}});
    AddKeyNames();
    ASSERT_EQ(Rows(), (QStringList{"ANT", "BEE", "COW", "DOG"}));
    // Row 2 of the sorted list is COW. The row has to be matched to its entry in the document,
    // whose order is by hash; the text "b" afterwards shows that the selection matches as well.
    SelectRow(2);
    dialogs_.AnswerQuestion(true);
    Trigger("Delete1");
    EXPECT_EQ(Rows(), (QStringList{"ANT", "BEE", "DOG"}));
    EXPECT_EQ(RowName(Row()), U("BEE"));
    EXPECT_EQ(TextBox(), "b");
}

TEST_F(EditingWindowTest, TheTwoFindDialogsSayWhatTheyFind) {
    Open({{"MAIN", {{"ONE", "1"}}}});
    Trigger("Find1");
    Trigger("FindString1");
    EXPECT_EQ(FindDialogNamed("FindDialog1")->windowTitle(), U("Find Name"));
    EXPECT_EQ(FindDialogNamed("FindDialog2")->windowTitle(), U("Find String"));
}

TEST_F(EditingWindowTest, FindNameDialogComesBackAfterMinimizeAndRestore) {
    Open({{"MAIN", {{"ONE", "1"}}}});
    Trigger("Find1");
    ASSERT_TRUE(FindDialogNamed("FindDialog1")->isVisible());
    Minimize();
    EXPECT_FALSE(FindDialogNamed("FindDialog1")->isVisible());
    Restore();
    EXPECT_TRUE(FindDialogNamed("FindDialog1")->isVisible());

    // A dialog the user closed must not come back with the window, so being hidden by minimizing
    // has to be told apart from being closed.
    FindDialogNamed("FindDialog1")->CloseDialog();  // closed by the user: stays closed
    Minimize();
    Restore();
    EXPECT_FALSE(FindDialogNamed("FindDialog1")->isVisible());
}

TEST_F(EditingWindowTest, FindNameWithNoFileOpenShowsNothingThenOrLater) {
    Trigger("Find1");
    // Minimizing and restoring would bring up a dialog that had been marked as open although
    // nothing was shown.
    Minimize();
    Restore();
    // Either outcome will do: the dialog was not created at all, or it exists and is hidden. The
    // null test comes first to guard the call after it.
    EXPECT_TRUE(FindDialogNamed("FindDialog1") == nullptr ||
                !FindDialogNamed("FindDialog1")->isVisible());
    Trigger("FindString1");
    Trigger("Findnext1");
    EXPECT_TRUE(FindDialogNamed("FindDialog2") == nullptr ||
                !FindDialogNamed("FindDialog2")->isVisible());
    EXPECT_TRUE(dialogs_.Shown().empty());
}

}  // namespace
}  // namespace korvat
