#pragma once
// How every import (.txt, .ntxt and .po) turns the text it read into an
// entry's stored text: trimmed of blanks at both ends, then encoded for
// storage. One rule, so that the same text imports to the same bytes
// whatever the file's format.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "document/SA_GXT.h"
#include "transcoding/blanks.h"
#include "transcoding/text_rule.h"

namespace korvat {

// The part of a screen text (Windows-1251) that is stored.
inline std::string_view ImportedTextOf(std::string_view text) { return TrimBlanks(text); }

// Turns screen bytes into their stored form where they lie; `stored` is
// StoredBytesTable(StorageTable(settings)).
inline void StoreInPlace(std::span<char> bytes, const ByteTable& stored) {
    TranslateInPlace(bytes, stored);
}

class ImportedTexts {
  public:
    // `storage` is StorageTable(settings).
    explicit ImportedTexts(const ByteTable* storage) : stored_(StoredBytesTable(storage)) {}

    // Gives every entry that `forEachEntry(visit)` visits the screen text
    // `text`, stored once and shared; returns how many.
    template <class ForEachEntry>
    int Store(TTable& table, ForEachEntry forEachEntry, std::string_view text) {
        int count = 0;
        std::optional<std::size_t> first;
        forEachEntry([&](std::size_t k) {
            if (first) {
                table.ShareText(k, *first);
            } else {
                scratch_.assign(ImportedTextOf(text));
                StoreInPlace(scratch_, stored_);
                table.SetText(k, scratch_);
                first = k;
            }
            ++count;
        });
        return count;
    }

  private:
    ByteTable stored_;
    std::string scratch_;
};

}  // namespace korvat
