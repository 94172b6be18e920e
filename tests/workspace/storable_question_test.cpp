// The question before storing characters that storing would alter, and the
// import's report of them, as the workspace gives them to the window.

#include "workspace/storable_question.h"

#include <gtest/gtest.h>

#include "tests/support/gxt_builders.h"
#include "tests/support/temp_folder.h"
#include "transcoding/cp1251.h"

namespace korvat {
namespace {

using testing::MakeDocument;
using testing::MakeTable;
using testing::TempFolder;

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

class StorableQuestionTest : public ::testing::Test {
  protected:
    StorableQuestionTest() : work_({folder_.Path() / "", folder_.Path() / ""}) {}

    // A GTA IV file open with decoding on.
    void OpenIv() {
        const auto path = folder_ / "iv.gxt";
        GxtDocument doc =
            MakeDocument(kGxtVersionIV, {MakeTable("MAIN", {{0x10, "a"}, {0x20, "b"}})});
        WriteGxt(doc, path, false);
        ASSERT_TRUE(work_.Open(path).Opened);
        work_.ChooseUsedecoding(true);
    }

    TempFolder folder_;
    Workspace work_;
};

TEST_F(StorableQuestionTest, NamesEachAlteredCharacterOnceWithWhatItBecomes) {
    OpenIv();
    const auto question = QuestionBeforeStoring(work_, {0, 0, Cp("  «ёлка» ё Ё\r\nБ\r\n")});
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->OffersSubstitutes);
    EXPECT_EQ(question->Text,
              "The text holds characters that cannot be stored as written with the current "
              "settings:\n"
              "    « becomes “, substitute \"\n"
              "    ё becomes к, substitute е\n"
              "    Ё becomes Ъ, substitute Е\n"
              "    a line break becomes spaces\n"
              "\n"
              "Use Substitutes: each substitute in its place, the others as above.\n"
              "Store Anyway: every character as above.\n"
              "Back to Text: store nothing.");
}

TEST_F(StorableQuestionTest, AsksOnlyWhenSomethingWouldBeAltered) {
    // Decoding off: everything is stored as written.
    const auto path = folder_ / "sa.gxt";
    GxtDocument doc = MakeDocument({MakeTable("MAIN", {{0x10, "a"}})});
    WriteGxt(doc, path, false);
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 0, Cp("«ё»")}));  // no file open
    ASSERT_TRUE(work_.Open(path).Opened);
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 0, Cp("«ё» — …")}));
    work_.ChooseUsedecoding(true);
    // The default map: « — … are in it, » is not; А reads as its Latin twin.
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 0, Cp("«МАМА — …")}));
    EXPECT_TRUE(QuestionBeforeStoring(work_, {0, 0, Cp("«да»")}));
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 0, ""}));       // an empty box stores nothing
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 5, Cp("»")}));  // no such entry
    EXPECT_FALSE(QuestionBeforeStoring(work_, {0, 0, " \r\n"}));  // blanks at the ends are trimmed
}

TEST_F(StorableQuestionTest, WithoutAStorableSubstituteOnlyTwoAnswersAreOffered) {
    OpenIv();
    const auto question = QuestionBeforeReplacing(work_, "\t");
    ASSERT_TRUE(question);
    EXPECT_FALSE(question->OffersSubstitutes);
    EXPECT_EQ(question->Text,
              "The replacement holds characters that cannot be stored as written with the "
              "current settings:\n"
              "    tab becomes a space\n"
              "\n"
              "Store Anyway: every character as above.\n"
              "Back to Text: store nothing.");
    EXPECT_FALSE(QuestionBeforeReplacing(work_, Cp("“да”")));
}

TEST_F(StorableQuestionTest, SubstitutesFollowTheSettings) {
    OpenIv();
    EXPECT_EQ(Cp1251ToUtf8(WithStorableSubstitutes(work_, Cp("«ёж» — …"))), "\"еж» - …");
    EXPECT_FALSE(StorableNow(work_)[0xB8]);
    work_.ChooseUsedecoding(false);
    EXPECT_EQ(Cp1251ToUtf8(WithStorableSubstitutes(work_, Cp("«ёж» — …"))), "«ёж» — …");
    EXPECT_TRUE(StorableNow(work_)[0xB8]);
}

// The import stores by the settings' rule and says what that altered, in
// the box that reports the import.
TEST_F(StorableQuestionTest, AnImportReportsWhatStoringAltered) {
    OpenIv();
    const auto file = folder_ / "MAIN.txt";
    testing::WriteFile(file, Cp("10 || ёж\r\n20 || «b»\r\n"));
    Notices shown;
    const ImportOutcome outcome = work_.ImportFile(file, ExchangeFormat::Txt, shown);
    ASSERT_EQ(outcome.Status, ImportStatus::Applied);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].Text,
              "В ваш GXT файл в таблице MAIN заменены 2 строк(и).\r\nСохраните изменения.\r\n"
              "2 characters could not be stored as written (first at " +
                  files::MessagePath(file) + ":1: ё)");
    EXPECT_EQ(work_.Document().Tables[0].Key(0).Text(),
              EncodeForStorage(Cp("ёж"), work_.CurrentTextSettings()));
}

}  // namespace
}  // namespace korvat
