// Characters that storing would alter, in the window: Save and Replace All
// ask first, and the text box marks them while the user types.

#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>

#include "tools/sample_gxt.h"
#include "transcoding/cp1251.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"
#include "window/platform/cp1251_text.h"
#include "window_fixture.h"

namespace korvat::testing {
namespace {

const QString kUseSubstitutes = QStringLiteral("Use Substitutes");
const QString kStoreAnyway = QStringLiteral("Store Anyway");
const QString kBackToText = QStringLiteral("Back to Text");

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// The editor in GTA SA mode with decoding on, the sample's font map in its
// folder, a file of one table open.
class StorableWindow : public WindowTest {
  protected:
    void OpenWithSampleMap() {
        map_.SetSlots(sample::SampleFontSlots());
        ASSERT_TRUE(WriteFileBytes(ProgramDir() / "FONTS.fmp", FontMapFileBytes(map_.Slots())));
        file_ = MakeGxt("sa.gxt", {{"MAIN", {{0x10, "first"}, {0x20, "second"}}}});
        Start();
        if (!W().Work().Usedecoding()) Trigger("Usedecoding1");
        Open(file_);
        ASSERT_EQ(W().CurrentFile(), PathText(file_));
    }
    void OpenIv() {
        file_ = MakeGxt("iv.gxt", {{"MAIN", {{0x10, "first"}, {0x20, "second"}}}}, kGxtVersionIV);
        Start();
        if (!W().Work().Usedecoding()) Trigger("Usedecoding1");
        Open(file_);
    }
    TextSettings Settings() const { return {true, W().Work().GTASA(), &map_}; }
    // The file holds `screen` as the settings store it.
    void ExpectStored(int key, const QString& screen) const {
        EXPECT_EQ(StoredText(file_, 0, key),
                  EncodeForStorage(ui::QStringToBytes(screen), Settings()))
            << screen.toStdString();
    }

    FontMapTable map_;
    std::filesystem::path file_;
};

const char* const kSentence = "«Мост Кинкейд» — мост… “да” №5";

TEST_F(StorableWindow, SaveAsksAndStoresWhatTheUserChose) {
    struct Case {
        QString answer;
        QString stored;  // shown again from the file; empty: the file is not written
        QString box;     // the text box afterwards
    };
    const Case cases[] = {
        {kUseSubstitutes, U("\"Мост Кинкейд\" - мост... \"да\" №5"),
         U("\"Мост Кинкейд\" - мост... \"да\" №5")},
        {kStoreAnyway, QString(), U(kSentence)},
        {kBackToText, QString(), U(kSentence)},
    };
    for (const Case& c : cases) {
        OpenWithSampleMap();
        const std::string before = ReadFileBytes(file_);
        RichEdit1()->setPlainText(U(kSentence));
        dialogs_.AnswerChoice(c.answer);
        Trigger("Save1");
        ASSERT_EQ(dialogs_.Choices().size(), 1U) << c.answer.toStdString();
        const ShownChoice& asked = dialogs_.Choices()[0];
        EXPECT_EQ(asked.Buttons, (QStringList{kUseSubstitutes, kStoreAnyway, kBackToText}));
        EXPECT_EQ(asked.Safe, 2);
        EXPECT_TRUE(asked.Text.contains(U("« becomes a space"))) << asked.Text.toStdString();
        EXPECT_TRUE(asked.Text.contains(U("… becomes a space"))) << asked.Text.toStdString();
        EXPECT_EQ(RichEdit1()->toPlainText(), c.box) << c.answer.toStdString();
        if (c.answer == kUseSubstitutes) {
            ExpectStored(0, c.stored);
            EXPECT_EQ(Label1()->text(), QString());
        } else if (c.answer == kStoreAnyway) {
            // As the settings store it: the signs become spaces.
            EXPECT_EQ(StoredText(file_, 0, 0), EncodeForStorage(Cp(kSentence), Settings()));
            EXPECT_EQ(Label1()->text(), QString());
        } else {
            EXPECT_EQ(ReadFileBytes(file_), before);
            EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "first");
            EXPECT_EQ(Label1()->text(), kSavePrompt);
        }
        Finish();
        dialogs_.ClearShown();
    }
}

TEST_F(StorableWindow, WhatIsStoredAsWrittenIsSavedWithoutAQuestion) {
    OpenWithSampleMap();
    RichEdit1()->setPlainText(U("Мост Кинкейд: ёж, бег, «нет» не здесь"));
    // The sample map has no slot for « and ».
    dialogs_.AnswerChoice(kBackToText);
    Trigger("Save1");
    EXPECT_EQ(dialogs_.Choices().size(), 1U);
    dialogs_.ClearShown();
    RichEdit1()->setPlainText(U("Мост Кинкейд: ёж, бег, -нет- не здесь"));
    Trigger("Save1");
    EXPECT_TRUE(dialogs_.Choices().empty());
    ExpectStored(0, U("Мост Кинкейд: ёж, бег, -нет- не здесь"));
}

// GTA IV codes: ё stands for к, « for “. Save As asks before its file dialog.
TEST_F(StorableWindow, SaveAsAsksFirstAndBackChoosesNoFile) {
    OpenIv();
    RichEdit1()->setPlainText(U("ёлка «да»"));
    dialogs_.AnswerChoice(kBackToText);
    Trigger("SaveAs1");
    ASSERT_EQ(dialogs_.Choices().size(), 1U);
    EXPECT_TRUE(dialogs_.Choices()[0].Text.contains(U("ё becomes к")));
    EXPECT_TRUE(dialogs_.Texts(DialogKind::SaveFile).isEmpty());

    const auto copy = Data("copy.gxt");
    dialogs_.AnswerChoice(kUseSubstitutes);
    dialogs_.AnswerSaveFile(copy);
    Trigger("SaveAs1");
    EXPECT_EQ(StoredText(copy, 0, 0), EncodeForStorage(Cp("елка \"да»"), Settings()));
}

// With "Ask to save typed text" on, leaving the entry asks to save; going
// back from the characters' question stays with the typed text.
TEST_F(StorableWindow, BackFromTheQuestionWhileLeavingStaysWithTheText) {
    OpenIv();
    Trigger("AskToSave1");
    Type(U(" ё"));
    dialogs_.AnswerYesNoCancel(ui::Answer::Yes);
    dialogs_.AnswerChoice(kBackToText);
    ClickEntry(1);
    EXPECT_EQ(ListBox2()->ItemIndex(), 0);
    EXPECT_EQ(RichEdit1()->toPlainText(), U("first ё"));
    EXPECT_EQ(Doc().Tables[0].Key(0).Text(), "first");
}

// Characters Windows-1251 has no byte for are stored as "?": named too.
TEST_F(StorableWindow, CharactersWithoutAByteAreNamed) {
    OpenIv();
    RichEdit1()->setPlainText(U("π ≈ 3"));
    dialogs_.AnswerChoice(kStoreAnyway);
    Trigger("Save1");
    ASSERT_EQ(dialogs_.Choices().size(), 1U);
    EXPECT_TRUE(dialogs_.Choices()[0].Text.contains(U("π becomes ?")));
    EXPECT_TRUE(dialogs_.Choices()[0].Text.contains(U("≈ becomes ?")));
    EXPECT_EQ(dialogs_.Choices()[0].Buttons, (QStringList{kStoreAnyway, kBackToText}));
    EXPECT_EQ(StoredText(file_, 0, 0), "? ? 3");
}

TEST_F(StorableWindow, ReplaceAllAsksAboutTheReplacement) {
    struct Case {
        QString answer;
        std::string stored;  // screen text of entry 0 afterwards
    };
    const Case cases[] = {
        {kUseSubstitutes, Cp("\"ok» second")},
        {kStoreAnyway, Cp("«ok» second")},
        {kBackToText, "first"},
    };
    for (const Case& c : cases) {
        file_ = MakeGxt("iv.gxt", {{"MAIN", {{0x10, "first"}}}}, kGxtVersionIV);
        Start();
        if (!W().Work().Usedecoding()) Trigger("Usedecoding1");
        Open(file_);
        dialogs_.AnswerChoice(c.answer);
        bool stillOpen = false;
        WithModal("Replase1", "replasF", [&](QDialog& dialog) {
            FindNamed<QLineEdit>(dialog, "FindEdit")->setText(QStringLiteral("first"));
            FindNamed<QLineEdit>(dialog, "RepEdit")->setText(U("«ok» second"));
            FindNamed<QPushButton>(dialog, "ReplaBTN")->click();
            stillOpen = dialog.isVisible();
        });
        ASSERT_EQ(dialogs_.Choices().size(), 1U);
        EXPECT_TRUE(dialogs_.Choices()[0].Text.startsWith(U("The replacement holds")));
        EXPECT_EQ(DecodeForDisplay(Doc().Tables[0].Key(0).Text(), Settings()),
                  c.answer == kStoreAnyway
                      ? DecodeForDisplay(EncodeForStorage(c.stored, Settings()), Settings())
                      : c.stored)
            << c.answer.toStdString();
        EXPECT_EQ(stillOpen, c.answer == kBackToText) << c.answer.toStdString();
        Finish();
        dialogs_.ClearShown();
    }
}

// The marks of the text box's first line: start and length of each run
// drawn with a wavy underline.
std::vector<std::pair<int, int>> WavyRuns(const QPlainTextEdit& box) {
    std::vector<std::pair<int, int>> runs;
    for (const QTextLayout::FormatRange& range : box.document()->firstBlock().layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            runs.emplace_back(range.start, range.length);
    }
    return runs;
}

TEST_F(StorableWindow, TheTextBoxMarksWhatStoringWouldAlterUnderTheSettingsOfTheMoment) {
    OpenWithSampleMap();
    Type(U(" «да»… π"));  // after "first"
    EXPECT_EQ(WavyRuns(*RichEdit1()), (std::vector<std::pair<int, int>>{{6, 1}, {9, 2}, {12, 1}}));
    // Marks are no typing: the label shows the prompt for the typing only,
    // and the box's text is what was typed.
    EXPECT_EQ(RichEdit1()->toPlainText(), U("first «да»… π"));
    // Decoding off stores every byte as written; the entry is shown again.
    Trigger("Usedecoding1");
    RichEdit1()->setPlainText(U("«да»… π"));
    EXPECT_EQ(WavyRuns(*RichEdit1()), (std::vector<std::pair<int, int>>{{6, 1}}));
}

}  // namespace
}  // namespace korvat::testing
