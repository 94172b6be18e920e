#pragma once
// Adding an entry to a table and deleting one, keeping the table's
// invariants: Keys ascending by unsigned hash after an add, Order the key
// order or, with key names shown, sorted by name.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/SA_GXT.h"

namespace korvat {

inline constexpr const char* kNewEntryText = "Add string";
extern const char* const kNameExistsMessage;  // "Такое Имя уже существует"
extern const char* const kDeleteQuestion;     // "Удалить выбранную строку?"
extern const char* const kCannotDeleteLastMessage;  // "Нельзя удвлять эту запись"

struct AddOutcome {
    bool Added = false;
    std::string Message;  // why it was refused (UTF-8), empty when added
    std::string Name;     // the name as hashed: the typed text upper-cased
    std::uint32_t Hash = 0;
    int Row = -1;  // the first display row of the new entry
};

// Adds an entry named by `typed` (Windows-1251, upper-cased here, blanks
// kept) to table `table`. Refused when the name breaks the rule of the mode
// or when any table already holds its hash.
AddOutcome AddEntry(GxtDocument& doc, int table, std::string_view typed, bool gtasa,
                    bool keyNamesActive);

// Sorts Keys ascending by unsigned hash with the exchange sort that defines
// the entry order after an add (unstable for equal hashes). A table already
// strictly ascending before its last entry was appended gets that entry
// inserted in place, which is the same result without the quadratic sort.
void SortKeysByHashAfterAppend(TTable& table);

struct DeleteOutcome {
    bool Deleted = false;
    bool RefusedLast = false;  // the table holds only this entry
    int Row = -1;              // the display row to select afterwards
};

// Deletes the entry shown at display row `row` of the table.
DeleteOutcome DeleteEntry(TTable& table, int row, bool keyNamesActive);

}  // namespace korvat
