#pragma once
// Fill Identical: an untranslated entry takes the translation that the file
// already gives, everywhere and unanimously, to the same original text.
//
// An entry is untranslated as IsUntranslated (translation_check.h) has it:
// its text byte-equal to its original's, holding a Latin letter, and its
// state not keeping it as the original or out of translation. For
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
#include "document/entry_state.h"
#include "document/gxt_view.h"
#include "document/text_search.h"

namespace korvat {

struct FillItem {
    EntryRef Entry;
    bool Filled = false;  // false: ambiguous
    std::string Text;     // the stored text given, when filled
};

// The state of entry `key` of table `table` of the translation; empty: none
// has one.
using StateOfEntry = std::function<EntryState(std::size_t table, std::size_t key)>;

// In the translation's table order, by key hash within a table (ties in key
// order). The document is not changed.
std::vector<FillItem> PlanFillIdentical(const GxtDocument& translation, const GxtView& original,
                                        const StateOfEntry& stateOf = {});

// "N filled, N ambiguous".
std::string FillReport(const std::vector<FillItem>& items);

}  // namespace korvat
