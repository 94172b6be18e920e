#pragma once
// The Problems list: every finding of the open file against the open
// original, grouped by kind in the order of the kinds' table, each group's
// findings in table order and, within a table, in display order. It is
// worked out again whenever the workspace moves (Stale). Every kind but
// spelling is found at once; spelling's words go to the background worker
// and come in when it has looked them up (TakeSpelling).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "workspace/check_settings.h"
#include "workspace/workspace.h"

namespace korvat {

class SpellingWorker;

struct Problem {
    // The entry as the lists show it; EntryRow -1 for a finding of a table,
    // or of an entry the translation lacks; TableRow -1 too for a table it
    // lacks.
    RowRef Row;
    std::string Table;   // the table's name as shown
    std::string Entry;   // the entry's name as shown, empty when none
    std::string Detail;  // Windows-1251, empty when the kind has none
    bool operator==(const Problem&) const = default;
};

struct ProblemGroup {
    FindingKind Kind = FindingKind::Missing;
    std::vector<Problem> Items;
};

class ProblemList {
  public:
    // The list no longer shows the workspace as it stands (or was never made).
    bool Stale(const Workspace& work) const;
    // Works the list out again: empty without a file or an original. With
    // spelling on and a worker given, the words of the entries go to it.
    void Refresh(const Workspace& work, SpellingWorker* worker);
    // Takes the worker's answers when they are in; true when the list
    // changed. Answers for a list made before are dropped.
    bool TakeSpelling(SpellingWorker& worker);
    // Spelling's words were handed over and their answers are not in yet.
    bool SpellingPending() const { return job_ != 0; }

    // The kinds that have findings, in the kinds' order.
    std::vector<const ProblemGroup*> Groups() const;
    std::size_t Count() const;

  private:
    struct Stamp {
        std::uint64_t Generation = 0;
        const Original* Source = nullptr;
        std::filesystem::path File;
        bool Usedecoding = false;
        bool GTASA = true;
        CheckSettings Checks;
        bool Made = false;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const Workspace& work);

    // An entry whose shown words wait for the worker.
    struct PendingEntry {
        Problem Where;
        std::vector<std::string> Shown;  // each word as shown
        std::vector<std::size_t> Asked;  // its index in the job's words; kMixed: misspelt
    };
    static constexpr std::size_t kMixed = static_cast<std::size_t>(-1);

    void CheckTable(const Workspace& work, int tableRow, bool spelling);
    // The words of an entry's shown text, for the worker.
    void CollectWords(const Problem& where, const std::string& text, bool fold);
    // The original's entries the table lacks.
    void AddMissing(const TTable& table, int tableRow, const GxtViewTable& theirs);
    void Add(FindingKind kind, Problem problem);
    void Clear();

    Stamp stamp_;
    std::vector<ProblemGroup> groups_;  // one per kind, in the kinds' order
    std::vector<PendingEntry> pending_;
    std::vector<std::string> words_;                      // the distinct words asked about
    std::unordered_map<std::string, std::size_t> asked_;  // each one's index in words_
    std::uint64_t job_ = 0;
};

}  // namespace korvat
