// "Export (PO)..." and "Import (PO)..." below the window: the settings they
// take from the workspace and the notices they give.
#include <gtest/gtest.h>

#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "workspace/workspace.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::ReadFile;
using testing::TempFolder;
using testing::Texts;

// Each test begins with ru.gxt open in work_. en.gxt only lies beside it until a test calls
// OpenOriginal. MAIN has the same three hashes in both files, while AUD is in the translation
// alone.
class WorkspacePo : public ::testing::Test {
  protected:
    // Members are built in the order of their declaration, so folder_ exists before the workspace
    // is given its path. Dividing by "" leaves the path ending in a separator.
    WorkspacePo() : work_({folder_.Path() / "", folder_.Path() / ""}) {
        GxtDocument translation =
            MakeDocument({MakeTable("MAIN", {{0x10, "Hi"}, {0x20, "\x8E"}, {0x30, "a"}}),
                          MakeTable("AUD", {{0x10, "x"}})});
        WriteGxt(translation, folder_ / "ru.gxt", false);
        GxtDocument original =
            MakeDocument({MakeTable("MAIN", {{0x10, "Hi"}, {0x20, "A"}, {0x30, "b\x04"}})});
        WriteGxt(original, folder_ / "en.gxt", false);
        EXPECT_TRUE(work_.Open(folder_ / "ru.gxt").Opened);
    }

    TempFolder folder_;
    Workspace work_;
    // A reference to the workspace's own document, so the checks see the effect of an import or an
    // Undo without fetching it again. It must stay declared after work_.
    GxtDocument& doc_ = work_.Document();
};

TEST_F(WorkspacePo, ExportShowsTheTranslationAsTheWindowDoes) {
    work_.ChooseGTASA(false);
    work_.ChooseUsedecoding(true);  // GTA IV: 0x8E shows "А"
    Notices shown;
    // With no original open there is nothing to put in msgid, so the export neither writes a file
    // nor gives a notice.
    work_.ExportPoTable(0, folder_ / "MAIN.po", shown);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "MAIN.po")) << "written without an original";
    EXPECT_TRUE(shown.empty());

    ASSERT_TRUE(work_.OpenOriginal(folder_ / "en.gxt").empty());
    EXPECT_FALSE(work_.ExportPoTable(0, folder_ / "MAIN.po", shown));
    const std::string po = ReadFile(folder_ / "MAIN.po");
    // The context is the table and the hash in hexadecimal, so 0x10 becomes MAIN/10. Its text
    // equals the original's, and the entry therefore goes out as untranslated, with an empty
    // msgstr.
    EXPECT_NE(po.find("msgctxt \"MAIN/10\"\nmsgid \"Hi\"\nmsgstr \"\"\n"), std::string::npos) << po;
    EXPECT_NE(po.find("msgctxt \"MAIN/20\"\nmsgid \"A\"\nmsgstr \"А\"\n"), std::string::npos) << po;
    EXPECT_EQ(shown, (Notices{{Notice::Kind::Message,
                               "Not exported: their text holds the byte 0x04, which no PO file "
                               "can hold:\r\nMAIN/30"}}));

    shown.clear();
    // The folder "no" does not exist. The result is false here just as it was for the export that
    // worked, so the failure has to be read from the notices.
    EXPECT_FALSE(work_.ExportPoTable(0, folder_ / "no" / "MAIN.po", shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].What, Notice::Kind::Error);
}

TEST_F(WorkspacePo, ImportReportsOnceWithTheCountOfEachTableAndNamesTheFirst) {
    const auto file = folder_.Put("ru.po",
                                  "msgctxt \"AUD/10\"\nmsgid \"x\"\nmsgstr \"y\"\n\n"
                                  "msgctxt \"MAIN/20\"\nmsgid \"A\"\nmsgstr \"B\"\n\n"
                                  "msgctxt \"MAIN/30\"\nmsgid \"b\"\nmsgstr \"c\"\n");
    Notices shown;
    // The result is the index in the document of the table that the file's first entry names: AUD
    // is Tables[1], although MAIN stands before it in the document.
    EXPECT_EQ(work_.ImportPoFile(file, shown), 1);
    Notice report{Notice::Kind::Message,
                  "В ваш GXT файл в 2 таблицах заменены 3 строк(и).\r\nСохраните изменения."};
    // The counts follow the order of the tables in the PO file and add up to the 3 in the text.
    report.Lines = {"AUD: 1", "MAIN: 2"};
    EXPECT_EQ(shown, Notices{report});
    EXPECT_EQ(Texts(doc_.Tables[0])[1], "B");

    // One table: the .txt import's message.
    shown.clear();
    const auto one = folder_.Put("one.po", "msgctxt \"AUD/10\"\nmsgid \"x\"\nmsgstr \"z\"\n");
    EXPECT_EQ(work_.ImportPoFile(one, shown), 1);
    EXPECT_EQ(shown, (Notices{{Notice::Kind::Message,
                               "В ваш GXT файл в таблице AUD заменены 1 "
                               "строк(и).\r\nСохраните изменения."}}));

    shown.clear();
    const auto bad =
        folder_.Put("bad.po", "msgctxt \"MAIN/10\"\nmsgid \"Hi\"\nmsgstr \"C\"\n\nmsgid \"x\"\n");
    EXPECT_EQ(work_.ImportPoFile(bad, shown), std::nullopt);
    EXPECT_EQ(shown,
              (Notices{{Notice::Kind::Message,
                        testing::ToUtf8(bad) + ":5: syntax error: msgstr expected after msgid"}}));
    // One syntax error refuses the whole file: the sound entry before it would have made this "C".
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "Hi");

    shown.clear();
    const auto empty = folder_.Put("empty.po", "# nothing\n");
    EXPECT_EQ(work_.ImportPoFile(empty, shown), std::nullopt);
    EXPECT_EQ(shown,
              (Notices{{Notice::Kind::Message, testing::ToUtf8(empty) + " names no entry"}}));
}

// States go out with the table and come back with the texts, as one step of
// Undo; a file exported before newer work here asks before overwriting it.
TEST_F(WorkspacePo, StatesAndConflictsGoThroughTheRecordOfChanges) {
    // The record of changes lies beside the GXT file, under its name with .korvat added. The
    // fixture has already opened ru.gxt, so the file is opened again to have the record read.
    testing::WriteFile(folder_ / "ru.gxt.korvat",
                       "korvat-project 1\n\nentry MAIN/20\nstate needs-review\nearlier c\n");
    ASSERT_TRUE(work_.Open(folder_ / "ru.gxt").Opened);
    ASSERT_TRUE(work_.OpenOriginal(folder_ / "en.gxt").empty());
    Notices shown;
    work_.ExportPoTable(0, folder_ / "MAIN.po", shown);
    std::string po = ReadFile(folder_ / "MAIN.po");
    // The state goes out as the fuzzy flag and the "earlier" text as the previous msgid. Removing
    // both lines below is how the PO file says that the state has ended.
    const std::string review = "#, fuzzy\n#| msgid \"c\"\nmsgctxt \"MAIN/20\"";
    ASSERT_NE(po.find(review), std::string::npos) << po;
    // The team translates MAIN/10 and ends the review of MAIN/20.
    po.replace(po.find(review), review.size(), "msgctxt \"MAIN/20\"");
    const std::string hi = "msgid \"Hi\"\nmsgstr \"\"";
    po.replace(po.find(hi), hi.size(), "msgid \"Hi\"\nmsgstr \"Hej\"");
    testing::WriteFile(folder_ / "MAIN.po", po);

    // Meanwhile MAIN/10 is translated here.
    const auto here =
        folder_.Put("here.po", "msgctxt \"MAIN/10\"\nmsgid \"Hi\"\nmsgstr \"Hello\"\n");
    ASSERT_EQ(work_.ImportPoFile(here, shown), 0);
    shown.clear();
    std::string question;
    // Without leave to overwrite, the conflict goes into the question and not into the notices,
    // and nothing is imported.
    EXPECT_EQ(work_.ImportPoFile(folder_ / "MAIN.po", shown, false, &question), std::nullopt);
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(question.find("1 entries were changed here since the PO file was exported:\r\n" +
                            testing::ToUtf8(folder_ / "MAIN.po")),
              std::string::npos)
        << question;
    EXPECT_NE(question.find(": conflict MAIN/10\r\nOverwrite"), std::string::npos) << question;
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "Hello");
    // MAIN/20 is in no conflict, yet its state waits too: the import is applied as a whole or not
    // at all.
    EXPECT_EQ(work_.States().StateOf({"MAIN", 0x20}), EntryState::NeedsReview);

    EXPECT_EQ(work_.ImportPoFile(folder_ / "MAIN.po", shown, true), 0);
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "Hej");
    EXPECT_EQ(work_.States().StateOf({"MAIN", 0x20}), EntryState::None);
    // One step takes back the text and the state together. It returns to "Hello" and not to "Hi",
    // since the import of here.po was a step of its own.
    work_.Undo();
    EXPECT_EQ(Texts(doc_.Tables[0])[0], "Hello");
    EXPECT_EQ(work_.States().StateOf({"MAIN", 0x20}), EntryState::NeedsReview);
}

}  // namespace
}  // namespace korvat
