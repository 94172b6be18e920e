#pragma once
// The translation's project file, NAME.gxt.korvat beside NAME.gxt: the entry
// states of document/entry_state.h as UTF-8 text that git can merge.
//
//   korvat-project 1
//
//   entry MAIN/1A2B3C4D
//   state needs-review
//   original 0123456789ABCDEF
//   earlier Earlier English
//   note A note
//
//   obsolete MAIN/DEADBEEF
//   text Dropped text
//
// One record per entry that has something to record, and one per obsolete
// entry, sorted by table, key hash and occurrence (an obsolete record after
// a live one of the same address); records are separated by a blank line, so
// that edits of neighbouring entries merge without a conflict. A record's
// fields come in the order above, each left out when it has nothing to say.
// Texts and notes are their bytes read as Windows-1251 (the one unassigned
// byte as U+0098), with "\\", "\t", "\n" and "\r" escaped, so that every byte
// comes back. The same states always give the same bytes.
//
// Errors: ParseProjectFile throws GxtError "FILE:LINE: reason" for anything
// the writer would not write; reading and writing throw GxtError for I/O
// failures.

#include <filesystem>
#include <string>
#include <string_view>

#include "document/entry_state.h"

namespace korvat {

// NAME.gxt.korvat for NAME.gxt.
std::filesystem::path ProjectFilePath(const std::filesystem::path& gxt);

std::string SerializeProjectFile(const EntryStates& states);
// `source` names the file in messages (UTF-8).
EntryStates ParseProjectFile(std::string_view bytes, std::string_view source);

// The states of the GXT file at `gxt`: its project file read, or none when
// there is no project file.
EntryStates ReadProjectFile(const std::filesystem::path& gxt);

// Writes the project file of the GXT file at `gxt` with the durable save the
// GXT file has (links followed). Nothing is written when there are no states
// and no project file stands there yet; a project file whose states have all
// gone is kept, holding none.
void WriteProjectFile(const std::filesystem::path& gxt, const EntryStates& states);

}  // namespace korvat
