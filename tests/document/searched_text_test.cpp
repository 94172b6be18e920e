// Replace All over texts where several stored bytes show as the same
// character.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "document/text_search.h"
#include "tests/document/repeated_letters_map.h"
#include "tests/support/gxt_builders.h"
#include "transcoding/font_map.h"

namespace korvat {
namespace {

using testing::MapWithRepeatedLetters;

// Replace All changes an entry's stored text exactly as showing it,
// replacing in the shown text and storing the result would, bytes that do
// not come back as they were when shown and stored again included.
TEST(SearchedTextTest, ReplaceInTablesAgreesWithReplacingTheShownText) {
    const FontMapTable map = MapWithRepeatedLetters();
    std::mt19937 random(11);
    const std::string shownAlphabet = "abcd x";
    const auto randomShown = [&](std::size_t most) {
        std::string text(random() % (most + 1), ' ');
        for (char& c : text) c = shownAlphabet[random() % shownAlphabet.size()];
        return text;
    };
    const TextSettings modes[] = {{false, true, &map}, {true, true, &map}, {true, false, nullptr}};
    for (const TextSettings& settings : modes) {
        for (int round = 0; round < 300; ++round) {
            std::vector<testing::EntrySpec> entries;
            for (std::uint32_t k = 0; k < 20; ++k) {
                // Any byte but zero, the repeated letters' codes more often.
                std::string stored(random() % 40, ' ');
                for (char& c : stored)
                    c = random() % 2 ? static_cast<char>(MapCodes[40 + random() % 11])
                                     : static_cast<char>(1 + random() % 255);
                entries.push_back({k, stored});
            }
            GxtDocument doc = testing::MakeDocument({testing::MakeTable("T", entries)});
            std::string find = randomShown(3);
            if (find.empty()) find = "a";
            const std::string replacement = round % 7 == 0 ? find : randomShown(4);
            std::vector<std::string> expected;
            std::vector<EntryRef> expectedChanged;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                const std::string shown = DecodeForDisplay(entries[k].Text, settings);
                const std::string replaced = ReplaceAllOccurrences(shown, find, replacement);
                expected.push_back(replaced == shown ? entries[k].Text
                                                     : EncodeForStorage(replaced, settings));
                if (replaced != shown) expectedChanged.push_back({0, static_cast<int>(k)});
            }
            const ReplaceRun run = ReplaceInTables(doc, 0, find, replacement, settings);
            ASSERT_EQ(run.Changed, expectedChanged)
                << "find " << find << " replacement " << replacement;
            for (std::size_t k = 0; k < entries.size(); ++k)
                ASSERT_EQ(doc.Tables[0].Key(k).Text(), expected[k])
                    << "entry " << k << " find " << find;
        }
    }
}

}  // namespace
}  // namespace korvat
