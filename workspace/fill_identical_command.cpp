// Edit > Fill Identical: the untranslated entries take the translation the
// file gives, unanimously, to the same original text; one change.

#include "document/fill_identical.h"
#include "document/find_in_document.h"
#include "workspace/change_record.h"
#include "workspace/workspace.h"

namespace korvat {

Notices Workspace::FillIdentical() {
    Notices shown;
    if (!original_ || !HasFile()) return shown;
    std::vector<std::vector<EntryState>> states;  // by table, then key
    for (const TTable& table : document_.Tables) states.push_back(StatesOf(states_, table));
    const std::vector<FillItem> items =
        PlanFillIdentical(document_, original_->View(),
                          [&](std::size_t table, std::size_t key) { return states[table][key]; });
    std::vector<TextChange> changes;
    for (const FillItem& item : items)
        if (item.Filled) changes.push_back({item.Entry, item.Text});
    ApplyTextChanges(changes);
    shown.push_back({Notice::Kind::Message, FillReport(items)});
    return shown;
}

void Workspace::ApplyTextChanges(const std::vector<TextChange>& changes) {
    Change change;
    for (const TextChange& text : changes)
        change.SetText(text.Entry.Table, text.Entry.Key, text.Text);
    Commit(std::move(change));
}

}  // namespace korvat
