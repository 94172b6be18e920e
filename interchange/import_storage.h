#pragma once
// How every import (.txt, .ntxt and .po) turns the text it read into an
// entry's stored text: trimmed of blanks at both ends, then encoded for
// storage. One rule, so that the same text imports to the same bytes
// whatever the file's format.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document/SA_GXT.h"
#include "transcoding/blanks.h"
#include "transcoding/text_rule.h"

namespace korvat {

class ImportedTexts {
public:
    // `storage` is StorageTable(settings).
    explicit ImportedTexts(const ByteTable* storage) : storage_(storage) {}

    // Gives every entry that `forEachEntry(visit)` visits the screen text
    // `text` (Windows-1251), stored once and shared; returns how many.
    template <class ForEachEntry>
    int Store(TTable& table, ForEachEntry forEachEntry, std::string_view text) {
        int count = 0;
        std::optional<std::size_t> first;
        forEachEntry([&](std::size_t k) {
            if (first) {
                table.ShareText(k, *first);
            } else {
                EncodeForStorageInto(scratch_, TrimBlanks(text), storage_);
                table.SetText(k, scratch_);
                first = k;
            }
            ++count;
        });
        return count;
    }

private:
    const ByteTable* storage_;
    std::string scratch_;
};

}  // namespace korvat
