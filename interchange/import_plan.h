#pragma once
// An import worked out before anything in the document changes: the file
// found, read and split, each line's key matched with the entries it
// replaces, and each matched text encoded for storage. Planning only reads
// the document, so that several files may be planned at once; applying a
// plan then only sets texts.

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

    // Lines that replace a text, one per matched entry.
    int Replaced() const { return static_cast<int>(Entries.size()); }
};

// Plans the import of `lines`, views into `bytes`, which the plan takes over.
ImportPlan PlanImport(const TTable& table, std::string&& bytes,
                      std::span<const ImportLineView> lines, ExchangeFormat format,
                      const TextSettings& settings);

// A file larger than this is split, planned and stored in pieces of about
// this size, each cut after a line feed, on several threads at once.
inline constexpr std::size_t kImportPieceBytes = std::size_t{256} << 10;
// The most threads an import's reading, planning and applying take: enough
// to keep the disk and the splitting busy; more only contend.
inline constexpr unsigned kImportThreads = 8;

// Splits a file's bytes into lines (SplitImportLines) and plans their
// import, as PlanImport of all its lines at once would: the same plan
// whatever `pieceBytes`.
ImportPlan PlanImportFile(const TTable& table, std::string&& bytes, ExchangeFormat format,
                          const TextSettings& settings, std::size_t pieceBytes = kImportPieceBytes);
// Sets the planned texts in line order, so that a later line for the same
// entry wins; returns Replaced(). Leaves compacting the store to the caller.
int ApplyImportPlan(TTable& table, const ImportPlan& plan);
// The two halves of ApplyImportPlan, for callers that make room for many
// plans at once: the texts copied end to end to `out` (TextBytes bytes),
// then the entries given the texts that now lie at `position` of the
// table's store.
void CopyPlannedTexts(const ImportPlan& plan, char* out);
int SetPlannedTexts(TTable& table, const ImportPlan& plan, std::uint32_t position);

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
