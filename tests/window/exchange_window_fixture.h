#pragma once
// The main-window frame for the exchange, font map and palette tests: the
// window shown, a file opened from tables built here, and the boxes shown
// taken one at a time.

#include <string>
#include <vector>

#include "window_fixture.h"

namespace korvat::testing {

// An entry known by its key name: its hash is the GTA SA key hash of the name.
EntrySpec Named(const std::string& name, std::string text);

class ExchangeWindowTest : public WindowTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the tables as a GXT file and opens it with "Open GXT".
    void OpenTables(const std::vector<TableSpec>& tables);
    // "Add Key Name" with a dictionary of these names: the entries whose hash
    // is a name's hash take it, and every table is sorted by name.
    void ApplyNames(const std::vector<std::string>& names);
    // The texts of every table, for comparing whole documents.
    static std::vector<std::vector<std::string>> Texts(const GxtDocument& doc);

    QString Label() { return Label1()->text(); }
    // The boxes (not file dialogs) shown since the last call.
    std::vector<ShownDialog> TakeBoxes();
    // The one box shown since the last call; fails unless it is one of `kind`.
    QString TakeOnlyBox(DialogKind kind);
    std::vector<ShownDialog> FileDialogs() const;
};

}  // namespace korvat::testing
