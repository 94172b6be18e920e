#pragma once
// An import worked out before anything in the document changes: the file
// found, read and split, each line's key matched with the entries it
// replaces, and each matched text encoded for storage. Planning only reads
// the document; applying a plan then only sets texts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "interchange/import_lines.h"
#include "interchange/text_exchange.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct PlannedText {
    std::size_t Start;  // in ImportPlan::Bytes
    std::size_t Length;
    std::size_t FirstEntry;  // in ImportPlan::Entries
    std::size_t EntryCount;  // at least one
};

struct ImportPlan {
    std::string Bytes;                   // the file's, each matched text stored where it lies
    std::vector<PlannedText> Texts;      // in line order
    std::vector<std::uint32_t> Entries;  // each text's entries, in key order
    std::size_t TextBytes = 0;           // the Texts' lengths added up
    UnstoredCharacters Unstored;         // of the Texts, the lines counted in the file

    // Lines that replace a text, one per matched entry.
    int Replaced() const { return static_cast<int>(Entries.size()); }
};

// Plans the import of `lines`, views into `bytes`, which the plan takes over.
ImportPlan PlanImport(const TTable& table, std::string&& bytes,
                      std::span<const ImportLineView> lines, ExchangeFormat format,
                      const TextSettings& settings);

// Splits a file's bytes into lines (SplitImportLines) and plans their import.
ImportPlan PlanImportFile(const TTable& table, std::string&& bytes, ExchangeFormat format,
                          const TextSettings& settings);
// Sets the planned texts in line order, so that a later line for the same
// entry wins; returns Replaced(). Leaves compacting the store to the caller.
int ApplyImportPlan(TTable& table, const ImportPlan& plan);

struct PreparedImport {
    // A failure, or Applied with the table, the count and the message that
    // applying the plan gives (neither depends on the texts the table has).
    ImportOutcome Outcome;
    ImportPlan Plan;
};
// The table that an import file designates by its name.
ImportTarget FindImportTarget(const ImportTableIndex& tables, const std::filesystem::path& file,
                              ExchangeFormat format);
// Prepares the import of `file` into the table `target` names (a failure
// when it names none).
PreparedImport PrepareImport(const GxtDocument& doc, const ImportTarget& target,
                             const std::filesystem::path& file, ExchangeFormat format,
                             const TextSettings& settings);
// Applies a prepared import (nothing when it failed) and gives its outcome.
ImportOutcome ApplyPreparedImport(GxtDocument& doc, const PreparedImport& prepared);

}  // namespace korvat
