/*
 * Checks how a table's name is judged and turned into a file name for export. Names reach these
 * functions as Windows-1251 bytes: one function gives a reason when a name cannot be a file name,
 * or an empty string when it can, another builds the UTF-8 path, and a third makes a name fit to
 * print in a message. The tests share no state and touch no disk.
 */
#include "cli/table_files.h"

#include <gtest/gtest.h>

namespace korvat::cli {
namespace {

TEST(TableFilesTest, PlainNamesAreSafe) {
    // Several of these sit just beside a refused name: COM has no digit, COM10 has two, LPT0X goes
    // on after its digit. The hex bytes are Cyrillic letters, so bytes above 0x7F must pass.
    for (const char* name : {"MAIN", "AUD", "m1", "COM10", "COM", "CONSOLE", "LPT0X", "A.B", "NULL",
                             "\xD2\xC5\xCA\xD1\xD2" /* ТЕКСТ */, "x-y_z", "~A~"}) {
        EXPECT_EQ(UnsafeFileNameReason(name), "") << name;
    }
}

TEST(TableFilesTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // The literal with \x01 is split in two because a hex escape takes in every hex digit after
    // it, and B is one. The device names come in mixed case and with extensions, since neither
    // makes them usable.
    const std::vector<std::string> unsafe{"",
                                          ".",
                                          "..",
                                          "../A",
                                          "A/B",
                                          "A\\B",
                                          "..\\..\\X",
                                          "A\x01"
                                          "B",
                                          "TAB\t",
                                          "DEL\x7F",
                                          "CON",
                                          "con",
                                          "Nul",
                                          "PRN",
                                          "AUX",
                                          "COM1",
                                          "com9",
                                          "LPT1",
                                          "lpt9",
                                          "CON.txt",
                                          "nul.x",
                                          "CON .a",
                                          "CONIN$",
                                          "AB.",
                                          "AB ",
                                          "A:B",
                                          "A*",
                                          "A?",
                                          "A|B",
                                          "<A>",
                                          "\"A\""};
    for (const auto& name : unsafe) {
        // Just the presence of a reason is checked, not its wording. The name goes through
        // PrintableName because some of these hold control bytes.
        EXPECT_NE(UnsafeFileNameReason(name), "") << PrintableName(name);
    }
}

TEST(TableFilesTest, ExchangeFileNamesAreUtf8OfTheWindows1251Name) {
    const auto path = ExchangeFilePath("out", "\xD2\xC5\xCA\xD1\xD2", ExchangeFormat::Ntxt);
    // A u8 literal makes the path read its bytes as UTF-8 whatever the platform's narrow encoding
    // is.
    const std::u8string expected = u8"out/ТЕКСТ.ntxt";
    EXPECT_EQ(path, std::filesystem::path(expected));
    // With an empty folder the path is the bare file name, with no separator in front.
    EXPECT_EQ(ExchangeFilePath("", "MAIN", ExchangeFormat::Txt), std::filesystem::path("MAIN.txt"));
}

TEST(TableFilesTest, PrintableNameEscapesControlBytes) {
    // The escape byte becomes the four visible characters \x1B, so a terminal shows the name and
    // does not obey it.
    EXPECT_EQ(PrintableName("A\x1B[2J"), "A\\x1B[2J");
    EXPECT_EQ(PrintableName("\xCC\xC0\xC9\xCD"), "МАЙН");
}

}  // namespace
}  // namespace korvat::cli
