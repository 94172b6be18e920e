/*
 * Checks the conversion between Windows-1251 bytes and QString in both directions, and the plain
 * text box that is filled and read through it.
 */
#include "window/platform/cp1251_text.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace korvat::ui {
namespace {

TEST(Cp1251Text, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = BytesToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QStringToBytes(text), all);
    EXPECT_TRUE(FitsCp1251(text));
}

TEST(Cp1251Text, CyrillicShowsAsCyrillic) {
    EXPECT_EQ(BytesToQString("\xCF\xF0\xE8\xE2\xE5\xF2"), QStringLiteral("Привет"));
    EXPECT_EQ(QStringToBytes(QStringLiteral("Ёё")), "\xA8\xB8");
}

TEST(Cp1251Text, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(QStringToBytes(QStringLiteral("a\u4E2Db")), "a?b");
    EXPECT_FALSE(FitsCp1251(QStringLiteral("\u4E2D")));
}

TEST(Cp1251Text, TextBoxLinesAreJoinedWithCrLf) {
    QPlainTextEdit box;
    SetTextBoxBytes(box, "one\r\ntwo\nthree\rfour");
    // CR LF, a lone LF and a lone CR each end a line, so three of them make four blocks.
    EXPECT_EQ(box.blockCount(), 4);
    EXPECT_EQ(TextBoxBytes(box), "one\r\ntwo\r\nthree\r\nfour");
    // Qt's toPlainText turns no-break spaces into ordinary ones, which would lose these bytes.
    SetTextBoxBytes(box, "\xA0no-break\xA0");
    EXPECT_EQ(TextBoxBytes(box), "\xA0no-break\xA0");
    SetTextBoxBytes(box, "\xC0\xE1\r\n");
    EXPECT_EQ(TextBoxBytes(box), "\xC0\xE1\r\n");
}

}  // namespace
}  // namespace korvat::ui
