/*
 * Finds a string's number by probing a flat table from the slot its hash selects, comparing the
 * string only where the stored hash agrees. Insert and Find share SlotOf, and views_ turns a
 * slot's number back into its string. Insert keeps at least half the slots empty, which is also
 * what ends every probe.
 */
#include "document/view_numbers.h"

#include <functional>

namespace korvat {

namespace {

// At most half the slots are used: probes stay short.
std::size_t SlotsFor(std::size_t strings) {
    // 100 strings get 256 slots, none still get 16.
    std::size_t slots = 16;
    while (slots < 2 * strings) slots *= 2;
    return slots;
}

std::uint32_t HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
}

}  // namespace

ViewNumbers::ViewNumbers(std::size_t expected) : slots_(SlotsFor(expected)) {
    views_.reserve(expected);
}

// The slot holding `text`, or the empty one where it would go.
std::size_t ViewNumbers::SlotOf(std::string_view text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // Slots are never emptied singly, so the first empty one proves the string absent.
    while (slots_[slot].Number != 0) {
        const Slot& at = slots_[slot];
        if (at.Hash == hash && views_[at.Number - 1] == text) return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::pair<std::uint32_t, bool> ViewNumbers::Insert(std::string_view text) {
    const std::uint32_t hash = HashOf(text);
    std::size_t slot = SlotOf(text, hash);
    if (slots_[slot].Number != 0) return {slots_[slot].Number - 1, false};
    // Counts the string about to be added: with 16 slots the ninth one doubles the table.
    if (2 * (views_.size() + 1) > slots_.size()) {
        Grow();
        // Growing moved the slots, so the earlier position is stale.
        slot = SlotOf(text, hash);
    }
    const auto number = static_cast<std::uint32_t>(views_.size());
    views_.push_back(text);
    slots_[slot] = {number + 1, hash};
    return {number, true};
}

std::optional<std::uint32_t> ViewNumbers::Find(std::string_view text) const {
    const std::size_t slot = SlotOf(text, HashOf(text));
    if (slots_[slot].Number == 0) return std::nullopt;
    return slots_[slot].Number - 1;
}

void ViewNumbers::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    // The strings are distinct, so the stored hashes suffice to place them.
    for (const Slot& used : old) {
        if (used.Number == 0) continue;
        std::size_t slot = used.Hash & mask;
        while (slots_[slot].Number != 0) slot = (slot + 1) & mask;
        slots_[slot] = used;
    }
}

}  // namespace korvat
