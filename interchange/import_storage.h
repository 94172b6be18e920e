#pragma once
// How every import (.txt, .ntxt and .po) turns the text it read into an
// entry's stored text: trimmed of blanks at both ends, then encoded for
// storage. One rule, so that the same text imports to the same bytes
// whatever the file's format.

#include <string>
#include <string_view>

#include "transcoding/blanks.h"
#include "transcoding/text_rule.h"

namespace korvat {

// `text` is screen text (Windows-1251); `storage` is StorageTable(settings).
inline void StoreImportedText(std::string& target, std::string_view text,
                              const ByteTable* storage) {
    EncodeForStorageInto(target, TrimBlanks(text), storage);
}

}  // namespace korvat
