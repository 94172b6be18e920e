#pragma once
// Importing PO files into a document: each entry with a non-empty msgstr
// replaces the text of the one entry its msgctxt "TABLE/KEY" (or
// "TABLE/KEY#N") names, stored as a .txt import stores a line's text. Every
// file is read and checked before the document changes; any error (with its
// file and line) changes nothing.
//
// A msgstr changes nothing when it is the entry's text as shown, or when it
// is the msgid and the entry still holds exactly the msgid's bytes (msgen's
// copy of an untranslated entry): an export imported back without edits
// leaves every byte as it was, whatever trimming or storing would make of
// it. Fuzzy entries change nothing either, unless the options say so, as
// gettext's own tools treat them; the outcome counts those that would have.
//
// Every exported entry carries the hash of the text it was exported with
// ("#. korvat-base XXXXXXXX"). An entry whose msgstr would change a text
// that has changed since that export is a conflict: newer work than the
// file. Conflicts stop the whole import, as errors do, unless overwritten.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_state.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct PoImportOptions {
    bool UseFuzzy = false;   // fuzzy entries are imported as the others are
    bool Overwrite = false;  // conflicts do not stop the import: the PO file's texts win
    // The translation's entry states, or nullptr for none: read to plan the
    // records the import changes (PoImportOutcome::Records).
    const EntryStates* States = nullptr;
};

struct PoTableCount {
    int TableIndex = -1;
    int Replaced = 0;  // one per entry whose text was replaced
};

struct PoFileCount {
    std::filesystem::path File;
    std::vector<PoTableCount> Tables;  // in the order the file first names them
};

// A record the import changes: the entry (table index, key index) and its
// address in the states, with the record it gets.
struct PoRecordChange {
    int Table = -1;
    std::size_t Key = 0;
    EntryAddress Address;
    EntryRecord Record;
    bool operator==(const PoRecordChange&) const = default;
};

struct PoImportOutcome {
    bool Applied = false;
    // When not applied: why, as "FILE:LINE: reason" or "FILE names no entry"
    // (UTF-8), or the .txt import's message for a file that cannot be
    // opened or read.
    std::string Message;
    std::vector<PoFileCount> Files;  // when applied, one per file in order
    // Fuzzy entries whose msgstr would have changed their entry, left as
    // they were, and "FILE:LINE" of the first of them.
    int FuzzyLeft = 0;
    std::string FirstFuzzyLeft;
    // Entries that changed since the PO file was exported (their
    // "korvat-base" is not the hash of their text now) and that it would
    // change: "FILE:LINE: conflict TABLE/KEY" each. Without Overwrite they
    // stop the import (Message lists them, one a line); with it they are
    // overwritten, and listed here.
    std::vector<std::string> Conflicts;
    // Entries changed without a "korvat-base" comment (older exports, files
    // from elsewhere): not tested for conflicts.
    int Unchecked = 0;
    // When applied: the entry records to set with the texts. An entry given
    // a text that is not fuzzy no longer needs review, and when that text
    // changed it, it was translated from its msgid (its OriginalHash); a
    // fuzzy text imported with UseFuzzy leaves the record as it was.
    std::vector<PoRecordChange> Records;
};

// Never throws for what a file holds or for a file that cannot be read.
PoImportOutcome ImportPoFiles(GxtDocument& doc, const std::vector<std::filesystem::path>& files,
                              const TextSettings& settings, const PoImportOptions& options = {});

// The same for bytes already in memory, `file` naming them in messages.
PoImportOutcome ImportPoBytes(GxtDocument& doc, const std::filesystem::path& file,
                              std::string_view bytes, const TextSettings& settings,
                              const PoImportOptions& options = {});

}  // namespace korvat
