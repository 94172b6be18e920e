#pragma once
// The first table of each name in a document, found without a walk over the
// tables: a command that pairs every table of one document with another's
// builds it once, so that it grows linearly with the tables. Names are
// TableName's bytes (up to the first zero), compared exactly, as
// TableIndexNamed compares them.
//
// The index holds no reference to the document; it stays right while the
// document's tables and their names do not change.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "document/SA_GXT.h"

namespace korvat {

class TablesByName {
  public:
    explicit TablesByName(const GxtDocument& doc);

    // The index of the first table named `name`, as TableIndexNamed gives it.
    std::optional<int> Find(std::string_view name) const;

  private:
    std::unordered_map<std::string, int> first_;
};

// The table of `doc` (indexed by `index`) that goes with `table` of another
// document: the first of the same name, or nullptr.
const TTable* PairedTable(const GxtDocument& doc, const TablesByName& index, const TTable& table);

}  // namespace korvat
