#pragma once
// What a command of the core changed, found afterwards, as a change whose
// edits are made already (both sides filled in), for the record of changes.
//
// TextCapture: the texts a command changed. The entries' records are copied
// before the command (16 bytes an entry, for as long as the command runs)
// and the stores they lie in are held, so that what each changed entry held
// before can be read once the command is over, even when the command gave
// the document a new store.
//
// AddedEntryChange: the entry an add appended and where the add's sort by
// hash moved it and the others.

#include <memory>
#include <vector>

#include "document/SA_GXT.h"
#include "workspace/change_record.h"

namespace korvat {

class TextCapture {
  public:
    explicit TextCapture(const GxtDocument& doc);

    // A text edit, both sides filled in, for every entry whose text differs
    // from what it was, tables in order, keys in key order. The command may
    // change texts only: throws std::logic_error when the document's tables
    // or entries are not those it had.
    Change ChangedTexts(const GxtDocument& doc) const;

  private:
    struct TableBefore {
        std::vector<TGxtKey> Keys;
        std::shared_ptr<GxtStore> Store;
    };
    std::vector<TableBefore> tables_;
};

// The change of an add to table `table`, from the table's records before it
// and the table after it: inserting the one new entry in place, or, when the
// sort moved other entries too (a table that was not in hash order),
// appending it and the move. Throws std::logic_error unless exactly one
// entry was added and the others kept their records.
Change AddedEntryChange(int table, const std::vector<TGxtKey>& before, const TTable& after);

}  // namespace korvat
