/*
 * Collects the problems of a translation against its original into one group for each kind of
 * check. Refresh checks the tables directly and hands the distinct words to the spelling worker;
 * TakeSpelling, called later, turns the answers into problems. Between the two, pending_ ties the
 * words of each entry to their places in words_. The stamp taken by Refresh records the workspace
 * the list was made for, and Stale compares it with the present one.
 */
#include "workspace/problem_list.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "document/original_pairing.h"
#include "document/quality_check.h"
#include "workspace/display.h"
#include "workspace/spelling_worker.h"

namespace korvat {

// A change in any of these makes the list stale. The display settings are among them because the
// spelling and glossary checks read the text as shown.
ProblemList::Stamp ProblemList::StampOf(const Workspace& work) {
    const TextSettings settings = work.CurrentTextSettings();
    return Stamp{
        work.Generation(), work.Source(), work.CurrentFile(), settings.Usedecoding, settings.GTASA,
        work.Checks(),     true};
}

bool ProblemList::Stale(const Workspace& work) const { return !(stamp_ == StampOf(work)); }

void ProblemList::Clear() {
    groups_.clear();
    // Add and TakeSpelling index groups_ by the number of the kind, so CheckKinds() must list the
    // kinds in the order of their enumerators, each once.
    for (const CheckKindInfo& kind : CheckKinds()) groups_.push_back({kind.Kind, {}});
    pending_.clear();
    words_.clear();
    asked_.clear();
    // Zero stands for no lookup under way.
    job_ = 0;
}

void ProblemList::Add(FindingKind kind, Problem problem) {
    groups_[static_cast<std::size_t>(kind)].Items.push_back(std::move(problem));
}

void ProblemList::Refresh(const Workspace& work, SpellingWorker* worker) {
    Clear();
    // Stamped before the early return, so a workspace without a file or an original gets an empty
    // list that is up to date, not one that stays stale.
    stamp_ = StampOf(work);
    const Original* original = work.Source();
    if (!work.HasFile() || original == nullptr) return;
    const bool spelling = worker != nullptr && work.Checks().Enabled.On(FindingKind::Spelling);
    const GxtDocument& doc = work.Document();
    for (int t = 0; t < static_cast<int>(doc.Tables.size()); ++t) CheckTable(work, t, spelling);
    if (work.Checks().Enabled.On(FindingKind::MissingTable)) {
        for (const GxtViewTable& table : original->View().Tables()) {
            // Such a table has no row in the translation, hence the position {-1, -1}.
            if (!TableIndexNamed(doc, table.Name()))
                Add(FindingKind::MissingTable, Problem{{-1, -1}, table.Name(), {}, {}});
        }
    }
    // One job serves all tables; its number is kept so that TakeSpelling asks for these answers
    // and not those of an earlier job.
    if (spelling && !words_.empty()) job_ = worker->Start(words_);
    if (spelling && words_.empty()) TakeSpelling(*worker);  // mixed words alone need no lookup
}

void ProblemList::CheckTable(const Workspace& work, int tableRow, bool spelling) {
    const TTable& table = *work.TableAt(tableRow);
    const std::string name = TableName(table);
    const Original::TablePairing pairing = work.Source()->Pair(name);
    const CheckSettings& settings = work.Checks();
    // The table is reported as a whole and its entries are not checked, as each of them would
    // count as extra.
    if (pairing.Table == nullptr) {
        if (settings.Enabled.On(FindingKind::ExtraTable))
            Add(FindingKind::ExtraTable, Problem{{tableRow, -1}, name, {}, {}});
        return;
    }
    CheckInputs inputs;
    inputs.Enabled = settings.Enabled;
    inputs.Rules = work.LengthRules();
    const TextSettings shown = work.CurrentTextSettings();
    if (!work.GlossaryTerms().Empty()) {
        inputs.Terms = &work.GlossaryTerms();
        inputs.Shown = shown;  // renderings are looked for in the text as shown
    }
    std::vector<EntryFinding> found;
    const std::vector<EntryState> states = StatesOf(work.States(), table);
    const auto& order = table.Order();
    for (int row = 0; row < static_cast<int>(order.size()); ++row) {
        // Problems point to displayed rows, while states and texts go by key index; Order leads
        // from one to the other.
        const auto index = static_cast<std::size_t>(order[static_cast<std::size_t>(row)]);
        const auto key = table.Key(index);
        const EntryState state = index < states.size() ? states[index] : EntryState::None;
        const Problem where{{tableRow, row}, name, key.Name(), {}};
        const std::optional<std::string_view> theirs = pairing.TextFor(key.Hash());
        if (!theirs) {
            if (settings.Enabled.On(FindingKind::Extra)) Add(FindingKind::Extra, where);
            continue;
        }
        // The vector is shared by all rows; a finding left in it would be reported again for this
        // one.
        found.clear();
        CheckPairedEntry(name, key.Hash(), *theirs, key.Text(), inputs, found, state);
        for (EntryFinding& finding : found) {
            Problem problem = where;
            problem.Detail = std::move(finding.Detail);
            Add(finding.Kind, std::move(problem));
        }
        if (!spelling || IsUntranslated(key.Text(), *theirs, state)) continue;
        CollectWords(where, DecodeForDisplay(key.Text(), shown), shown.Usedecoding);
    }
    if (settings.Enabled.On(FindingKind::Missing)) AddMissing(table, tableRow, *pairing.Table);
}

// Shown and Asked run in parallel: the word as it stands in the text, for the report, and its
// place in words_, or kMixed for a word that needs no lookup.
void ProblemList::CollectWords(const Problem& where, const std::string& text, bool fold) {
    PendingEntry entry{where, {}, {}};
    for (const ShownWord& word : WordsToCheck(text, fold)) {
        entry.Shown.push_back(text.substr(word.Start, word.Length));
        if (word.Mixed) {
            entry.Asked.push_back(kMixed);
            continue;
        }
        // A new word is given the place it is about to take, a known one keeps its own. With two
        // words held, a third gets 2 and is pushed there; the first one met again gives 0 and is
        // not pushed.
        const auto [at, isNew] = asked_.try_emplace(word.Asked, words_.size());
        if (isNew) words_.push_back(word.Asked);
        entry.Asked.push_back(at->second);
    }
    if (!entry.Shown.empty()) pending_.push_back(std::move(entry));
}

void ProblemList::AddMissing(const TTable& table, int tableRow, const GxtViewTable& theirs) {
    const std::string name = TableName(table);
    std::unordered_set<std::uint32_t> held;
    for (const TGxtKey& key : table.Keys()) held.insert(key.Hash);
    for (std::size_t rank = 0; rank < theirs.KeyCount(); ++rank) {
        const std::uint32_t hash = theirs.Hash(theirs.KeyOfRank(rank));
        // Inserting also records the hash, so an entry that stands twice in the original is
        // reported missing once.
        if (held.insert(hash).second)
            Add(FindingKind::Missing, Problem{{tableRow, -1}, name, HexKeyName(hash), {}});
    }
}

bool ProblemList::TakeSpelling(SpellingWorker& worker) {
    std::vector<bool> answers;
    if (job_ != 0) {
        std::optional<std::vector<bool>> taken = worker.TakeAnswers(job_);
        // Nothing has been changed yet, so the caller can simply ask again later.
        if (!taken) return false;
        answers = std::move(*taken);
    }
    job_ = 0;
    auto& items = groups_[static_cast<std::size_t>(FindingKind::Spelling)].Items;
    for (PendingEntry& entry : pending_) {
        std::vector<std::string> flagged;
        for (std::size_t i = 0; i < entry.Shown.size(); ++i) {
            const std::size_t at = entry.Asked[i];
            // A place beyond the answers does not count as misspelt. When no job was started the
            // answers are empty, and only mixed words are flagged.
            const bool misspelt = at == kMixed || (at < answers.size() && !answers[at]);
            // A word repeated within an entry is reported once for that entry. The shown forms are
            // compared exactly, so two spellings that differ in letter case are both listed.
            if (!misspelt ||
                std::find(flagged.begin(), flagged.end(), entry.Shown[i]) != flagged.end())
                continue;
            flagged.push_back(entry.Shown[i]);
            Problem problem = entry.Where;
            problem.Detail = entry.Shown[i];
            items.push_back(std::move(problem));
        }
    }
    pending_.clear();
    words_.clear();
    return true;
}

// The pointers lead into groups_ and hold only until the next Clear or Refresh.
std::vector<const ProblemGroup*> ProblemList::Groups() const {
    std::vector<const ProblemGroup*> groups;
    for (const ProblemGroup& group : groups_) {
        if (!group.Items.empty()) groups.push_back(&group);
    }
    return groups;
}

std::size_t ProblemList::Count() const {
    std::size_t count = 0;
    for (const ProblemGroup& group : groups_) count += group.Items.size();
    return count;
}

}  // namespace korvat
