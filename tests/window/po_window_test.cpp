// "Export (PO)..." and "Import (PO)..." in the window: there only with an
// original open, with the dialogs, messages and refresh of the .txt commands.

#include <QAction>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Gives the message expected after an import that touched one table: Replaced("MAIN", 1) names
// MAIN and one replaced line.
QString Replaced(const char* table, int count) {
    return QStringLiteral(
               "В ваш GXT файл в таблице %1 заменены %2 строк(и).\r\nСохраните изменения.")
        .arg(QString::fromLatin1(table))
        .arg(count);
}

// The two files differ in one text, "Run" against "Beg" in MAIN/02. That entry counts as
// translated, while the others equal their English and count as untranslated.
class PoWindow : public WindowTest {
  protected:
    // Opens the translation alone. A test that needs the original calls OpenOriginal itself, so
    // the state without one can be tested too.
    void SetUp() override {
        original_ = MakeGxt(
            "american.gxt",
            {{"AUD", {{0x9, "Bang"}}}, {"MAIN", {{0x1, "Hello"}, {0x2, "Run"}, {0x3, "Stop"}}}});
        translation_ = MakeGxt(
            "russian.gxt",
            {{"AUD", {{0x9, "Bang"}}}, {"MAIN", {{0x1, "Hello"}, {0x2, "Beg"}, {0x3, "Stop"}}}});
        Start();
        Open(translation_);
        dialogs_.ClearShown();
    }
    void OpenOriginal() {
        dialogs_.AnswerOpenFile(original_);
        Trigger("OpenOriginal1");
        dialogs_.ClearShown();
    }
    std::vector<std::string> MainTexts() {
        std::vector<std::string> texts;
        // AUD stands first in both files, so MAIN is table 1.
        const TTable& main = W().Work().Document().Tables[1];
        for (std::size_t k = 0; k < main.Keys().size(); ++k) texts.emplace_back(main.Key(k).Text());
        return texts;
    }

    std::filesystem::path original_, translation_;
};

TEST_F(PoWindow, TheCommandsNeedAnOriginal) {
    EXPECT_FALSE(Action("ExportPO1")->isEnabled());
    EXPECT_FALSE(Action("ImportPO1")->isEnabled());
    // Triggering the disabled commands must open no dialog at all.
    Trigger("ExportPO1");
    Trigger("ImportPO1");
    EXPECT_TRUE(dialogs_.Shown().empty());
    OpenOriginal();
    EXPECT_TRUE(Action("ExportPO1")->isEnabled());
    EXPECT_TRUE(Action("ImportPO1")->isEnabled());
    Trigger("CloseOriginal1");
    EXPECT_FALSE(Action("ExportPO1")->isEnabled());
}

TEST_F(PoWindow, ExportThenATranslatorsEditThenImport) {
    OpenOriginal();
    // The export takes the chosen table, and the name offered in the save dialog follows from it:
    // MAIN.po.
    ClickTable(1);
    const auto file = Data("MAIN.po");
    dialogs_.AnswerSaveFile(file);
    Trigger("ExportPO1");
    // One dialog in all: an export that succeeds adds no message after the save dialog.
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].Kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs_.Shown()[0].Text, "PO|*.po");
    EXPECT_EQ(dialogs_.Shown()[0].FileName, "MAIN.po");
    // Exporting leaves the document unmodified, so no prompt to save appears.
    EXPECT_EQ(Label1()->text(), QString());
    std::string po = ReadFileBytes(file);
    // A text equal to its English is written with an empty msgstr, so a PO editor shows it as
    // untranslated. "Beg" differs from "Run" and is written out.
    EXPECT_NE(po.find("msgctxt \"MAIN/01\"\nmsgid \"Hello\"\nmsgstr \"\"\n"), std::string::npos)
        << po;
    EXPECT_NE(po.find("msgctxt \"MAIN/02\"\nmsgid \"Run\"\nmsgstr \"Beg\"\n"), std::string::npos)
        << po;

    // Translated in a PO editor: one entry filled in.
    const std::string stop = "msgctxt \"MAIN/03\"\nmsgid \"Stop\"\nmsgstr \"\"";
    // The searched text must match the export exactly: if it were not found, replace would throw
    // std::out_of_range. The added "# done" line also checks that the import accepts a
    // translator's comment.
    po.replace(po.find(stop), stop.size(),
               "# done\nmsgctxt \"MAIN/03\"\nmsgid \"Stop\"\nmsgstr \"Stoj\"");
    ASSERT_TRUE(WriteFileBytes(file, po));
    // Leaves MAIN before the import, so that the selection checked below shows the import itself
    // going to the table it changed.
    ClickTable(0);
    dialogs_.ClearShown();
    dialogs_.AnswerOpenFile(file);
    Trigger("ImportPO1");
    ASSERT_EQ(dialogs_.Shown().size(), 2u);
    EXPECT_EQ(dialogs_.Shown()[0].Text, "PO|*.po");
    EXPECT_EQ(dialogs_.Shown()[1].Kind, DialogKind::Message);
    // Of the three entries, MAIN/01 has an empty msgstr and keeps "Hello", MAIN/02 equals the
    // present text, and MAIN/03 turns "Stop" into "Stoj", which makes the count 1.
    EXPECT_EQ(dialogs_.Shown()[1].Text, Replaced("MAIN", 1));  // "Beg" was there already
    EXPECT_EQ(MainTexts(), (std::vector<std::string>{"Hello", "Beg", "Stoj"}));
    // The list goes to MAIN, but to its first entry and not to the changed one, which is row 2.
    EXPECT_EQ(ListBox1()->ItemIndex(), 1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(Label1()->text(), QStringLiteral("SAVE Ctrl+S "));
}

TEST_F(PoWindow, AnImportErrorIsShownWithItsLineAndChangesNothing) {
    OpenOriginal();
    const auto file = Data("bad.po");
    ASSERT_TRUE(WriteFileBytes(file,
                               "msgctxt \"MAIN/03\"\nmsgid \"Stop\"\nmsgstr \"Stoj\"\n\n"
                               "msgctxt \"MAIN/07\"\nmsgid \"x\"\nmsgstr \"\"\n"));
    dialogs_.AnswerOpenFile(file);
    Trigger("ImportPO1");
    ASSERT_EQ(dialogs_.Shown().size(), 2u);
    EXPECT_EQ(dialogs_.Shown()[1].Kind, DialogKind::Message);
    EXPECT_EQ(dialogs_.Shown()[1].Text,
              PathText(file) + ":5: msgctxt \"MAIN/07\": table \"MAIN\" holds no entry 07");
    // "Stop" and not "Stoj": the good entry before the error is not applied either.
    EXPECT_EQ(MainTexts(), (std::vector<std::string>{"Hello", "Beg", "Stop"}));
    EXPECT_EQ(Label1()->text(), QString());
}

// A PO file older than the work done in the editor asks before it
// overwrites it: No changes nothing, Yes imports it whole.
TEST_F(PoWindow, AStaleFileAsksBeforeOverwritingNewerWork) {
    OpenOriginal();
    ClickTable(1);
    const auto file = Data("MAIN.po");
    dialogs_.AnswerSaveFile(file);
    Trigger("ExportPO1");
    std::string po = ReadFileBytes(file);
    const std::string run = "msgid \"Run\"\nmsgstr \"Beg\"";
    // The msgid is part of the searched text, so the edit lands on the entry "Run" and on no
    // other.
    po.replace(po.find(run), run.size(), "msgid \"Run\"\nmsgstr \"Bezhat\"");
    ASSERT_TRUE(WriteFileBytes(file, po));
    // Meanwhile the entry is translated anew in the editor.
    const auto newer = Data("newer.po");
    // This file holds a single entry. After its import the document says "Begi" while MAIN.po says
    // "Bezhat", and both started from the exported "Beg".
    ASSERT_TRUE(WriteFileBytes(newer, "msgctxt \"MAIN/02\"\nmsgid \"Run\"\nmsgstr \"Begi\"\n"));
    dialogs_.AnswerOpenFile(newer);
    Trigger("ImportPO1");
    ASSERT_EQ(MainTexts(), (std::vector<std::string>{"Hello", "Begi", "Stop"}));

    // No has to come first: it leaves "Begi" in place, so the conflict is still there for the
    // second round. After a Yes the text would already be "Bezhat".
    for (const bool yes : {false, true}) {
        dialogs_.ClearShown();
        dialogs_.AnswerOpenFile(file);
        dialogs_.AnswerQuestion(yes);
        Trigger("ImportPO1");
        // Shown()[0] is the file dialog and Shown()[1] the question. The size is a lower bound, as
        // more may be shown after the answer.
        ASSERT_GE(dialogs_.Shown().size(), 2u);
        EXPECT_EQ(dialogs_.Shown()[1].Kind, DialogKind::Question);
        EXPECT_TRUE(dialogs_.Shown()[1].Text.contains(QStringLiteral(": conflict MAIN/02")))
            << dialogs_.Shown()[1].Text.toStdString();
        EXPECT_EQ(MainTexts(),
                  (std::vector<std::string>{"Hello", yes ? "Bezhat" : "Begi", "Stop"}));
    }
}

}  // namespace
}  // namespace korvat::testing
