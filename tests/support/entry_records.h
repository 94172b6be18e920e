#pragma once
// Entry records of a translation's states, built field by field in tests.

#include <string>
#include <utility>

#include "document/entry_state.h"

namespace korvat::testing {

// An entry record, field by field.
struct Rec {
    EntryRecord Made;
    Rec& State(EntryState state) {
        Made.State = state;
        return *this;
    }
    Rec& Hash(TextHash hash) {
        Made.OriginalHash = hash;
        return *this;
    }
    Rec& Earlier(std::string text) {
        Made.EarlierOriginal = std::move(text);
        return *this;
    }
    Rec& Note(std::string note) {
        Made.Note = std::move(note);
        return *this;
    }
    EntryRecord Done() const { return Made; }
};

}  // namespace korvat::testing
