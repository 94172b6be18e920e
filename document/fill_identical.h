#pragma once
// Fill Identical: an untranslated entry takes the translation that the file
// already gives, everywhere and unanimously, to the same original text.
//
// An entry is untranslated when its text is byte-equal to its original's and
// the original holds a Latin letter, unless it is kept as the original. For
// each such entry, every entry of the file (any table) whose original text is
// the same and whose own text differs from its original's is looked at: when
// they all hold one text the entry is filled with it; when they differ it is
// ambiguous and left as it is; when there are none it is not listed.
// Texts compare as stored bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/gxt_view.h"
#include "document/text_search.h"

namespace korvat {

struct FillItem {
    EntryRef Entry;
    bool Filled = false;  // false: ambiguous
    std::string Text;     // the stored text given, when filled
};

// Whether entry `key` of table `table` of the translation is kept as its
// original (never counted untranslated); empty: none is.
using KeptAsOriginal = std::function<bool(std::size_t table, std::size_t key)>;

// In the translation's table order, by key hash within a table (ties in key
// order). The document is not changed.
std::vector<FillItem> PlanFillIdentical(const GxtDocument& translation, const GxtView& original,
                                        const KeptAsOriginal& kept = {});

// "N filled, N ambiguous".
std::string FillReport(const std::vector<FillItem>& items);

}  // namespace korvat
