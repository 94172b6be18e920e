#pragma once
// The texts of many entries as the window shows them, for the filter and the
// searches that run over a whole table or file: the translation's as the
// text box shows it, the original's as its pane does. Made for one run, in
// table order; each view is valid until the next call of the same function.

#include <cstddef>
#include <optional>
#include <string_view>

#include "document/text_search.h"
#include "workspace/workspace.h"

namespace korvat {

class ShownTexts {
  public:
    explicit ShownTexts(const Workspace& work);

    std::string_view Translation(std::size_t table, std::size_t key);
    // nullopt without an original or when it lacks the entry.
    std::optional<std::string_view> Original(std::size_t table, std::size_t key);

  private:
    const Workspace& work_;
    SearchedText translation_;
    SearchedText original_;
    std::size_t paired_table_ = static_cast<std::size_t>(-1);
    Original::TablePairing pairing_;
};

}  // namespace korvat
