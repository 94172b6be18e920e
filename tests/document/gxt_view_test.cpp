// The read-only view of a GXT file against what ReadGxt reads from it. Damaged
// files are compared for every fuzz seed by the reader's fuzz target; here
// the lookups and the copy a PO export takes.

#include "document/gxt_view.h"

#include <gtest/gtest.h>

#include "filesystem/fault_injection.h"
#include "filesystem/file_io.h"
#include "gxt_fixtures.h"
#include "tests/support/temp_folder.h"

namespace korvat {
namespace {

using testing::Bytes;
using testing::Le32;
using testing::MakeDocument;
using testing::MakeTable;
using testing::Name8;

// MAIN with its key records out of hash order and one hash twice: 0x30 "C",
// 0x10 "A", 0x30 "D", 0x20 "" (its offset past the data).
std::string UnorderedFile() {
    return Le32(kGxtVersionSA) + "TABL" + Le32(12) + Name8("MAIN") + Le32(24) + "TKEY" + Le32(32) +
           Le32(4) + Le32(0x30) + Le32(0) + Le32(0x10) + Le32(6) + Le32(0x30) + Le32(99) +
           Le32(0x20) + "TDAT" + Le32(8) + Bytes({'A', 0, 'B', 0, 'C', 0, 'D', 0});
}

TEST(GxtView, AHashFindsItsFirstEntryInKeyOrderWhateverTheOrderOfTheRecords) {
    for (const std::string& bytes :
         {UnorderedFile(), testing::MainFileSA(), testing::MainFileIV()}) {
        GxtDocument doc;
        ParseGxt(doc, bytes);
        GxtView view;
        ASSERT_TRUE(view.Parse(std::make_shared<std::string>(bytes)).Accepted);
        const GxtViewTable& table = *view.TableNamed("MAIN");
        const TTable& read = doc.Tables[0];
        for (std::size_t k = 0; k < read.Keys().size(); ++k) {
            const std::optional<std::size_t> first = table.FirstKey(read.Keys()[k].Hash);
            ASSERT_TRUE(first);
            EXPECT_EQ(table.Text(*first), read.Key(*first).Text());
            EXPECT_EQ(read.Keys()[*first].Hash, read.Keys()[k].Hash);
            for (std::size_t before = 0; before < *first; ++before)
                EXPECT_NE(read.Keys()[before].Hash, read.Keys()[k].Hash);
        }
        EXPECT_FALSE(table.FirstKey(0x15));
        EXPECT_FALSE(table.FirstKey(0xFFFFFFFF));
        EXPECT_EQ(view.TableNamed("AUD"), nullptr);
    }
    GxtView view;
    view.Parse(std::make_shared<std::string>(UnorderedFile()));
    EXPECT_EQ(view.Tables()[0].FirstKey(0x30), 0u);  // "C", not "D"
    EXPECT_EQ(view.Tables()[0].Text(3), "");
}

TEST(GxtView, TheFirstTableOfANameIsTheOneFound) {
    GxtDocument doc =
        MakeDocument({MakeTable("MAIN", {{0x1, "one"}}), MakeTable("AUD", {{0x1, "two"}}),
                      MakeTable("MAIN", {{0x1, "three"}})});
    GxtView view;
    view.Parse(std::make_shared<std::string>(SerializeGxt(doc)));
    EXPECT_EQ(view.TableNamed("MAIN")->Text(0), "one");
    EXPECT_EQ(view.TableNamed("AUD")->Text(0), "two");
}

TEST(GxtView, ACopiedTableHoldsWhatTheReaderReads) {
    for (const bool sixteenBit : {false, true}) {
        const GxtDocument written =
            MakeDocument(sixteenBit ? kGxtVersionIV : kGxtVersionSA,
                         {MakeTable("MAIN", {{0x1, "Hello"}, {0x2, ""}, {0x3, "~r~Run"}}),
                          MakeTable("AUD", {{0x9, "Bang"}})});
        GxtDocument copy = written;
        const std::string bytes = SerializeGxt(copy);
        GxtDocument read;
        ParseGxt(read, bytes);
        GxtView view;
        view.Parse(std::make_shared<std::string>(bytes));
        GxtDocument copies;
        copies.GxtVersion = read.GxtVersion;
        for (const GxtViewTable& table : view.Tables()) copies.Tables.push_back(table.Copy());
        testing::ExpectSameContent(copies, read);
        EXPECT_EQ(CheckDocument(copies), std::vector<std::string>{});
    }
}

TEST(GxtView, AFileIsReadAndRefusedAsReadGxtDoes) {
    testing::TempFolder folder;
    const std::string cut =
        testing::MainFileSA().substr(0, 30);  // ends inside the key records' tag
    const std::pair<const char*, std::string> files[] = {
        {"main.gxt", testing::MainFileSA()},
        {"cut.gxt", cut},
        {"tabx.gxt", Le32(kGxtVersionSA) + "TABX" + Le32(12)},
        {"short.gxt", "ab"}};
    for (const auto& [name, bytes] : files) {
        const auto path = folder.Put(name, bytes);
        GxtDocument doc;
        std::string readError, viewError;
        ReadOutcome read, viewed;
        try {
            read = ReadGxt(doc, path);
        } catch (const GxtError& error) {
            readError = error.what();
        }
        GxtView view;
        try {
            viewed = view.Read(path);
        } catch (const GxtError& error) {
            viewError = error.what();
        }
        EXPECT_EQ(viewError, readError) << name;
        EXPECT_EQ(viewed.Accepted, read.Accepted) << name;
        EXPECT_EQ(viewed.RejectMessage, read.RejectMessage) << name;
    }
    GxtView view;
    EXPECT_THROW(view.Read(folder.Path() / "none.gxt"), GxtError);
}

// An original that another program cuts short while it is read (a large
// one, with megabytes after its last table) is refused as changed, never
// read as the shorter file it became.
TEST(GxtView, AFileThatShrinksWhileReadIsRefusedAsChanged) {
    testing::TempFolder folder;
    const std::string whole = testing::MainFileSA();
    const auto path = folder.Put("large.gxt", whole + std::string(std::size_t{3} << 20, '\0'));
    files::testing::BeforeNextOperation(files::testing::Operation::Read,
                                        [&] { std::filesystem::resize_file(path, whole.size()); });
    GxtView view;
    std::string message;
    try {
        view.Read(path);
    } catch (const GxtError& error) {
        message = error.what();
    }
    files::testing::Reset();
    EXPECT_EQ(message,
              "Cannot read file " + files::PathText(path) + ": The file changed while it was read");
    EXPECT_TRUE(view.Tables().empty());
    // Read again, the file as it is now is an original like any other.
    EXPECT_TRUE(view.Read(path).Accepted);
    EXPECT_EQ(view.Tables().size(), 1u);
}

}  // namespace
}  // namespace korvat
