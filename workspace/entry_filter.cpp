#include "workspace/entry_filter.h"

namespace korvat {

FilterRun::FilterRun(const Workspace& work, const EntryFilter& filter)
    : work_(work), filter_(filter), matcher_(filter.Text, FilterOptions()), texts_(work) {}

bool FilterRun::InState(std::size_t table, std::size_t key) {
    if (filter_.State == FilterState::All) return true;
    const Original* source = work_.Source();
    if (source == nullptr) return false;
    if (table != marked_table_) {
        marks_ = source->KeyMarks(work_.Document().Tables[table]);
        marked_table_ = table;
    }
    const EntryMark mark = marks_[key];
    switch (filter_.State) {
        case FilterState::All:
            return true;
        case FilterState::Untranslated:
            return mark == EntryMark::Untranslated;
        case FilterState::WithProblems:
            return mark == EntryMark::Tokens;
    }
    return false;
}

bool FilterRun::Passes(std::size_t table, std::size_t key) {
    if (!InState(table, key)) return false;
    if (filter_.Text.empty()) return true;
    switch (filter_.Field) {
        case FilterField::Translation:
            return matcher_.Contains(texts_.Translation(table, key));
        case FilterField::Original: {
            const auto text = texts_.Original(table, key);
            return text && matcher_.Contains(*text);
        }
        case FilterField::KeyName: {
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
