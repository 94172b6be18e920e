/*
 * Puts the main window into a known state for the exchange tests and sorts what it showed into
 * boxes and file dialogs. The helpers share one record of shown dialogs in dialogs_: OpenTables
 * and ApplyNames clear it when they succeed, so a test sees only what its own commands show.
 * ApplyNames needs a file opened by OpenTables first.
 */
#include "exchange_window_fixture.h"

#include <algorithm>

#include "document/CRC32u.h"
#include "document/key_names.h"
#include "filesystem/fault_injection.h"

namespace korvat::testing {
namespace {

bool IsFileDialog(const ShownDialog& shown) {
    return shown.Kind == DialogKind::OpenFile || shown.Kind == DialogKind::SaveFile;
}

}  // namespace

EntrySpec Named(const std::string& name, std::string text) {
    return {Crc32KeyHash(name), std::move(text)};
}

void ExchangeWindowTest::SetUp() {
    Start();
    W().show();
}

void ExchangeWindowTest::TearDown() { files::testing::Reset(); }

void ExchangeWindowTest::OpenTables(const std::vector<TableSpec>& tables) {
    Open(MakeGxt("test.gxt", tables));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(W().CurrentFile().isEmpty());
    dialogs_.ClearShown();
}

void ExchangeWindowTest::ApplyNames(const std::vector<std::string>& names) {
    std::string body;
    // Builds the dictionary: a 4-byte little-endian end offset, the names each closed by a zero
    // byte, then four zero bytes. For AUD1, TITLE, INTRO and BARS the body is 5 + 6 + 6 + 5 = 22
    // bytes, so the offset is 26.
    for (const std::string& name : names) body += name + '\0';
    const auto end = static_cast<std::uint32_t>(4 + body.size());
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((end >> shift) & 0xFF);
    bytes += body + std::string(4, '\0');
    ASSERT_TRUE(WriteFileBytes(ProgramDir() / DictionaryFile(true), bytes));
    ASSERT_TRUE(W().Work().GTASA());
    Trigger("AddKeyName1");
    ASSERT_TRUE(W().Work().KeyNamesActive());
    dialogs_.ClearShown();
}

std::vector<std::vector<std::string>> ExchangeWindowTest::Texts(const GxtDocument& doc) {
    std::vector<std::vector<std::string>> texts;
    for (const TTable& table : doc.Tables) {
        texts.emplace_back();
        for (std::size_t k = 0; k < table.Keys().size(); ++k)
            texts.back().push_back(std::string(table.Key(k).Text()));
    }
    return texts;
}

std::vector<ShownDialog> ExchangeWindowTest::TakeBoxes() {
    std::vector<ShownDialog> boxes;
    std::copy_if(dialogs_.Shown().begin(), dialogs_.Shown().end(), std::back_inserter(boxes),
                 [](const ShownDialog& shown) { return !IsFileDialog(shown); });
    // Clears file dialogs too, so call FileDialogs first if they matter.
    dialogs_.ClearShown();
    return boxes;
}

QString ExchangeWindowTest::TakeOnlyBox(DialogKind kind) {
    const std::vector<ShownDialog> boxes = TakeBoxes();
    EXPECT_EQ(boxes.size(), 1u);
    // EXPECT_EQ does not stop the function, so an empty list must not reach boxes[0].
    if (boxes.empty()) return QString();
    EXPECT_EQ(static_cast<int>(boxes[0].Kind), static_cast<int>(kind))
        << boxes[0].Text.toStdString();
    return boxes[0].Text;
}

std::vector<ShownDialog> ExchangeWindowTest::FileDialogs() const {
    std::vector<ShownDialog> files;
    std::copy_if(dialogs_.Shown().begin(), dialogs_.Shown().end(), std::back_inserter(files),
                 IsFileDialog);
    return files;
}

}  // namespace korvat::testing
