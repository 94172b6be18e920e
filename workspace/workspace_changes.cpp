// The workspace's record of changes: committing a change, Undo and Redo,
// and what follows each of them in the workspace's own state.

#include <algorithm>
#include <new>

#include "document/display_rows.h"
#include "workspace/text_capture.h"
#include "workspace/workspace.h"

namespace korvat {

// Passes document changes through changes_, the shared record, and brings the rest of the
// workspace in line with the effect it returns. Commit, KeepMade, CommitEdited, Undo and Redo all
// finish in Follow, which rebuilds table orders and drops outdated progress. Where a callback
// edits the document directly, the change is worked out afterwards by comparing it with a capture
// of the texts.
void Workspace::Commit(Change change) { Follow(changes_.Commit(document_, std::move(change))); }

void Workspace::KeepMade(Change change) {
    const std::size_t made = change.Edits.size();
    Follow(changes_.Commit(document_, std::move(change), made));
}

void Workspace::CommitTextChanges(const std::function<void(GxtDocument&)>& edit, Change alongside) {
    CommitEdited(
        [&](GxtDocument& doc) {
            edit(doc);
            return std::move(alongside);
        },
        false);
}

void Workspace::CommitTextChangesWith(const std::function<Change(GxtDocument&)>& edit) {
    CommitEdited(edit, true);
}

void Workspace::CommitEdited(const std::function<Change(GxtDocument&)>& edit, bool alongsideAlone) {
    Change change;
    // Must be taken before the edit runs, since the change is found by comparing the texts with
    // it.
    const TextCapture before(document_);
    try {
        Change alongside = edit(document_);
        change = before.ChangedTexts(document_);
        // With no text changed, what the callback returned is dropped, unless alongsideAlone lets
        // it be a step by itself.
        if (change.Empty() && (!alongsideAlone || alongside.Empty())) return;
        // Counted before the append, because these edits are already in the document and the
        // appended ones are not: with 3 text edits and 2 alongside, made is 3.
        const std::size_t made = change.Edits.size();
        change.Append(std::move(alongside));
        Follow(changes_.Commit(document_, std::move(change), made));
    } catch (const std::bad_alloc&) {
        // Texts may have changed without being kept: the document is taken
        // to differ, so that leaving it asks.
        changes_.MarkUnrecordedChange();
        throw;
    }
}

std::optional<RowRef> Workspace::Undo() {
    const ChangeEffect effect = changes_.Undo(document_);
    Follow(effect);
    return RowToShow(effect);
}

std::optional<RowRef> Workspace::Redo() {
    const ChangeEffect effect = changes_.Redo(document_);
    Follow(effect);
    return RowToShow(effect);
}

void Workspace::Follow(const ChangeEffect& effect) {
    for (const int table : effect.OrderTables)
        if (TTable* changed = WritableTableAt(table)) RebuildOrder(*changed, key_names_active_);
    // Progress is kept by table index, and adding or removing tables can shift the indexes, so all
    // of it goes.
    if (effect.TablesChanged) {
        ForgetProgress();
    } else {
        for (const int table : effect.TextTables) ForgetProgress(table);
        for (const int table : effect.OrderTables) ForgetProgress(table);
    }
    if (!document_.Tables.empty()) CompactStoresIfWasteful(document_);
}

std::optional<RowRef> Workspace::RowToShow(const ChangeEffect& effect) const {
    if (!effect.First) return std::nullopt;
    if (document_.Tables.empty()) return RowRef{};
    // The step may have removed the table: index 5 with 3 tables left becomes 2.
    const int tableRow = std::clamp(effect.First->Table, 0, document_.TableCount() - 1);
    const TTable* table = TableAt(tableRow);
    if (table == nullptr) return RowRef{};
    const int key = std::clamp(effect.First->Key, 0, table->KeyCount() - 1);
    return RowRef{tableRow, DisplayRowOfKey(*table, key)};
}

}  // namespace korvat
