/*
 * Decides which entries pass an entry filter, for one table or for the whole document. Both list
 * functions walk a table's display order, turn each row into a key through Order() and ask a
 * single FilterRun, which tests the state first and the text second. Findings are gathered once
 * when the run is built, while marks are held for one table at a time, so a run is cheapest when
 * its entries come table by table.
 */
#include "workspace/entry_filter.h"

#include "workspace/problem_list.h"

namespace korvat {

FilterRun::FilterRun(const Workspace& work, const EntryFilter& filter)
    : work_(work), filter_(filter), matcher_(filter.Text, FilterOptions()), texts_(work) {
    if (filter.State != FilterState::WithProblems) return;
    const auto& tables = work.Document().Tables;
    for (const TTable& table : tables) problems_.emplace_back(table.Keys().size(), false);
    ProblemList list;
    list.Refresh(work, nullptr);
    for (const ProblemGroup* group : list.Groups()) {
        if (group->Kind == FindingKind::Untranslated) continue;  // a state of its own
        for (const Problem& problem : group->Items) {
            const int key = work.KeyAt(problem.Row.TableRow, problem.Row.EntryRow);
            // A finding that leads to no key is skipped: a negative key cast to an index would
            // land far outside the table's flags.
            if (key >= 0)
                problems_[static_cast<std::size_t>(problem.Row.TableRow)]
                         [static_cast<std::size_t>(key)] = true;
        }
    }
}

bool FilterRun::InState(std::size_t table, std::size_t key) {
    if (filter_.State == FilterState::All) return true;
    if (filter_.State == FilterState::WithProblems) return problems_[table][key];
    // marked_table_ starts at the largest size_t, so the first call loads the marks. They are not
    // reloaded while the table stays the same, so a run must not outlive an edit.
    if (table != marked_table_) {
        // The marks come in display order; the run goes by key.
        const std::vector<EntryMark> shown = work_.MarksOf(static_cast<int>(table));
        const auto& order = work_.Document().Tables[table].Order();
        // With Order() {2, 0, 1}, the mark of row 0 goes to key 2 and that of row 1 to key 0. Rows
        // without a mark stay None.
        marks_.assign(order.size(), EntryMark::None);
        for (std::size_t row = 0; row < shown.size() && row < order.size(); ++row)
            marks_[static_cast<std::size_t>(order[row])] = shown[row];
        marked_table_ = table;
    }
    return marks_[key] == (filter_.State == FilterState::Untranslated ? EntryMark::Untranslated
                                                                      : EntryMark::NeedsReview);
}

bool FilterRun::Passes(std::size_t table, std::size_t key) {
    if (!InState(table, key)) return false;
    if (filter_.Text.empty()) return true;
    switch (filter_.Field) {
        case FilterField::Translation:
            return matcher_.Contains(texts_.Translation(table, key));
        case FilterField::Original: {
            const auto text = texts_.Original(table, key);
            // An entry without an original text fails here, but passes above when no text was
            // typed.
            return text && matcher_.Contains(*text);
        }
        case FilterField::KeyName: {
            // The buffer is declared outside the call because the name's view may point into it
            // while Contains reads.
            char hex[8];
            return matcher_.Contains(work_.Document().Tables[table].Key(key).NameView(hex));
        }
    }
    return false;
}

std::vector<int> FilteredRows(const Workspace& work, int tableRow, const EntryFilter& filter) {
    std::vector<int> rows;
    const TTable* table = work.TableAt(tableRow);
    if (table == nullptr) return rows;
    FilterRun run(work, filter);
    const auto& order = table->Order();
    for (std::size_t row = 0; row < order.size(); ++row)
        if (run.Passes(static_cast<std::size_t>(tableRow), static_cast<std::size_t>(order[row])))
            rows.push_back(static_cast<int>(row));
    return rows;
}

std::vector<RowRef> FilteredAllTables(const Workspace& work, const EntryFilter& filter) {
    std::vector<RowRef> found;
    FilterRun run(work, filter);
    const auto& tables = work.Document().Tables;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const auto& order = tables[t].Order();
        for (std::size_t row = 0; row < order.size(); ++row)
            if (run.Passes(t, static_cast<std::size_t>(order[row])))
                found.push_back({static_cast<int>(t), static_cast<int>(row)});
    }
    return found;
}

}  // namespace korvat
