#pragma once
// Numbers distinct strings 0, 1, 2, ... in the order they are first seen:
// an open-addressing table of numbers over the strings' hashes, so that a
// few million strings cost a few flat arrays rather than a node each. The
// strings are viewed, not copied: they must outlive the table.
//
// The row it rescues: "Open Original beside a translation of the same size
// (window)" (bench/window_bench.cpp), through the translation memory's index.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace korvat {

class ViewNumbers {
  public:
    // Room for `expected` strings before the table grows.
    explicit ViewNumbers(std::size_t expected = 0);

    // The number of `text`, and whether it was new (then numbered next).
    std::pair<std::uint32_t, bool> Insert(std::string_view text);
    std::optional<std::uint32_t> Find(std::string_view text) const;
    std::size_t Size() const { return views_.size(); }

  private:
    std::size_t SlotOf(std::string_view text, std::uint32_t hash) const;
    void Grow();

    // A slot holds a number + 1 (0: empty) and its string's hash, looked at
    // before the string itself is.
    struct Slot {
        std::uint32_t Number = 0;
        std::uint32_t Hash = 0;
    };
    std::vector<std::string_view> views_;  // by number
    std::vector<Slot> slots_;              // a power of two of them
};

}  // namespace korvat
