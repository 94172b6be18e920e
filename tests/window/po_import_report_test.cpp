// Import (PO) of a file naming many tables, as msgcat of a folder gives:
// one box with the count of each table, or the error that stopped it.

#include <QAction>

#include "window_fixture.h"

namespace korvat::testing {
namespace {

// Opens a translation and an original built from the same 300 tables, T0 to T299, each with the
// single entry "one". Every entry thus still equals its English, and an import of "odin" changes
// exactly one entry in each table.
class PoImportReport : public WindowTest {
  protected:
    static constexpr int kTables = 300;
    static std::string TableName(int t) { return "T" + std::to_string(t); }

    void SetUp() override {
        std::vector<TableSpec> tables;
        for (int t = 0; t < kTables; ++t) tables.push_back({TableName(t), {{0x1, "one"}}});
        const auto translation = MakeGxt("russian.gxt", tables);
        const auto original = MakeGxt("american.gxt", tables);
        Start();
        Open(translation);
        // The answer is set before the command that opens the file dialog, since the command asks
        // for it while it runs.
        dialogs_.AnswerOpenFile(original);
        Trigger("OpenOriginal1");
        // Forgets the dialogs of the opening, so that the tests count those of the import alone.
        dialogs_.ClearShown();
    }
    // A PO file filling every table's entry; `broken` spoils the last one.
    std::filesystem::path WritePo(bool broken) {
        std::string po;
        for (int t = 0; t < kTables; ++t)
            po += "msgctxt \"" + TableName(t) + "/01\"\nmsgid \"one\"\nmsgstr \"odin\"\n\n";
        // Table T0 has no entry 07. The bad entry follows 300 good ones, so an import that applied
        // entries as it read them would be caught having changed the tables.
        if (broken) po += "msgctxt \"T0/07\"\nmsgid \"x\"\nmsgstr \"y\"\n";
        const auto file = Data("all.po");
        EXPECT_TRUE(WriteFileBytes(file, po));
        return file;
    }
};

TEST_F(PoImportReport, ThreeHundredTablesGiveOneBoxWithAListOfTheirCounts) {
    dialogs_.AnswerOpenFile(WritePo(false));
    Trigger("ImportPO1");
    EXPECT_TRUE(dialogs_.Texts(DialogKind::Message).isEmpty());
    ASSERT_EQ(dialogs_.Reports().size(), 1u);
    const ShownChoice& report = dialogs_.Reports()[0];
    EXPECT_EQ(report.Text,
              "В ваш GXT файл в 300 таблицах заменены 300 строк(и).\r\nСохраните изменения.");
    // The list of counts arrives as the buttons of the report, in table order.
    ASSERT_EQ(report.Buttons.size(), kTables);
    EXPECT_EQ(report.Buttons.front(), "T0: 1");
    EXPECT_EQ(report.Buttons.back(), "T299: 1");
    EXPECT_EQ(W().Work().Document().Tables[299].Key(0).Text(), "odin");
}

TEST_F(PoImportReport, AnErrorIsTheOneBoxAndNothingChanges) {
    const auto file = WritePo(true);
    dialogs_.AnswerOpenFile(file);
    Trigger("ImportPO1");
    EXPECT_TRUE(dialogs_.Reports().empty());
    const QStringList messages = dialogs_.Texts(DialogKind::Message);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(PathText(file) + ":")) << messages[0].toStdString();
    // Looks at every table, as a partial import could have reached some of them before the error.
    for (const TTable& table : W().Work().Document().Tables) EXPECT_EQ(table.Key(0).Text(), "one");
}

}  // namespace
}  // namespace korvat::testing
