// The workspace's entry states: read from the project file with the file,
// written beside it when it is saved, changed as steps of Undo; and the
// update of the open translation to a new original.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/errors.h"
#include "document/source_update.h"
#include "interchange/project_file.h"
#include "transcoding/blanks.h"
#include "transcoding/text_rule.h"
#include "workspace/attempt.h"
#include "workspace/path_text.h"
#include "workspace/workspace.h"

namespace korvat {

namespace {

// Keeps states_, the record of each entry's state, note and earlier original, in step with the
// project file, the window and Undo. Edits of a record copy it, alter the copy and pass it to
// RecordChange, which builds a step that can be reversed; nothing writes a single record to
// states_ outside such a step. A failed read sets states_unreadable_, which later blocks both
// saving the states and updating the original. The update replaces the tables, the states and the
// original in one change, so that Undo brings back all three together.
Notice Message(std::string text) { return {Notice::Kind::Message, std::move(text)}; }

// Returns a copy, and a default record for an entry that has none, so callers can edit and compare
// without a null check.
EntryRecord RecordOf(const EntryStates& states, const EntryAddress& address) {
    const EntryRecord* found = states.Find(address);
    return found != nullptr ? *found : EntryRecord{};
}

// Clears only NeedsReview; another state is left alone, and the note stays in either case. The
// earlier original goes too, as it is kept only for that state.
void Reviewed(EntryRecord& record) {
    if (record.State != EntryState::NeedsReview) return;
    record.State = EntryState::None;
    record.EarlierOriginal.reset();
}

}  // namespace

// ---- Reading and writing

std::optional<EntryStates> Workspace::ReadStates(const std::filesystem::path& gxt,
                                                 std::string_view statesThen, Notices& shown) {
    // The flag follows the latest read: a success clears it, a failure sets it and leaves the
    // choice of states to the caller.
    try {
        EntryStates read = ReadProjectFile(gxt);
        states_unreadable_ = false;
        return read;
    } catch (const GxtError& error) {
        states_unreadable_ = true;
        shown.push_back({Notice::Kind::Warning,
                         std::string(error.what()) + "\nThe entries' states are " +
                             std::string(statesThen) +
                             ", and the project file is not written over when the file is saved."});
        return std::nullopt;
    }
}

void Workspace::LoadStates(const std::filesystem::path& gxt, Notices& shown) {
    // After a failed read the states are empty, and the flag keeps SaveStates from writing that
    // emptiness over the project file.
    states_ = ReadStates(gxt, "not shown", shown).value_or(EntryStates{});
}

void Workspace::SaveStates(const std::filesystem::path& gxt, Notices& shown) {
    if (states_unreadable_) {
        shown.push_back({Notice::Kind::Warning, "The project file " +
                                                    PathText(ProjectFilePath(current_file_)) +
                                                    " could not be read, so it was not written."});
        return;
    }
    WriteProjectFile(gxt, states_);
}

// ---- What the window shows

EntryStatus Workspace::StatusOf(int tableRow, int entryRow) const {
    // Filled in stages, each return leaving the rest at defaults: Found is false for a row without
    // a key, and true with no state for an entry without a record.
    EntryStatus status;
    const int key = KeyAt(tableRow, entryRow);
    if (key < 0) return status;
    status.Found = true;
    const TTable& table = *TableAt(tableRow);
    const EntryAddress address = AddressOf(table, static_cast<std::size_t>(key));
    const EntryRecord* record = states_.Find(address);
    if (record == nullptr) return status;
    status.State = record->State;
    status.Note = record->Note;
    if (record->State != EntryState::NeedsReview || !record->EarlierOriginal) return status;
    // Shown as the original pane shows its text.
    TextSettings settings = CurrentTextSettings();
    // Both the earlier and the present original are decoded with these settings, so that
    // ChangedWords compares like with like.
    settings.Usedecoding = decode_original_;
    status.Earlier = DecodeForDisplay(*record->EarlierOriginal, settings);
    if (original_) {
        if (const auto now = original_->TextFor(address.Table, address.Hash))
            status.Changed = ChangedWords(*status.Earlier, DecodeForDisplay(*now, settings));
    }
    return status;
}

// ---- Changes of the states

Change Workspace::RecordChange(int tableRow, int key, const EntryRecord& after) {
    // Returned empty when there is no such table or key, or when the record would stay the same.
    Change change;
    const TTable* table = TableAt(tableRow);
    if (table == nullptr || key < 0 || key >= table->KeyCount()) return change;
    const EntryAddress address = AddressOf(*table, static_cast<std::size_t>(key));
    // Read now and kept for Undo, so the step should be committed before the same record is
    // changed by another.
    const EntryRecord before = RecordOf(states_, address);
    if (before == after) return change;
    // The callbacks hold the entry's address by value and look the record up by it, not by its key
    // index. They also hold this workspace, which must outlive the recorded step.
    change.Outside(
        [this, tableRow, address, after] {
            states_.Set(address, after);
            ForgetProgress(tableRow);
        },
        [this, tableRow, address, before] {
            states_.Set(address, before);
            ForgetProgress(tableRow);
        },
        true);
    return change;
}

// Builds the record's part of saving a text but does not commit it; that is left to the caller.
// Saving counts as a review even when the text is unchanged.
Change Workspace::StatesOnSave(int tableRow, int key, bool textChanged) {
    const TTable* table = TableAt(tableRow);
    if (table == nullptr || key < 0) return {};
    const EntryAddress address = AddressOf(*table, static_cast<std::size_t>(key));
    EntryRecord record = RecordOf(states_, address);
    Reviewed(record);
    // A text typed beside an original is a translation of that original's text.
    if (textChanged && original_) {
        // An entry missing from the original keeps the hash it had.
        if (const auto english = original_->TextFor(address.Table, address.Hash))
            record.OriginalHash = OriginalTextHash(*english);
    }
    return RecordChange(tableRow, key, record);
}

void Workspace::MarkReviewed(int tableRow, int entryRow) {
    const int key = KeyAt(tableRow, entryRow);
    if (key < 0) return;
    EntryRecord record =
        RecordOf(states_, AddressOf(*TableAt(tableRow), static_cast<std::size_t>(key)));
    Reviewed(record);
    Commit(RecordChange(tableRow, key, record));
}

void Workspace::ToggleEntryState(int tableRow, int entryRow, EntryState state) {
    const int key = KeyAt(tableRow, entryRow);
    if (key < 0) return;
    EntryRecord record =
        RecordOf(states_, AddressOf(*TableAt(tableRow), static_cast<std::size_t>(key)));
    // Choosing the state an entry already has turns it off: NeedsReview on a NeedsReview entry
    // gives None, on any other entry NeedsReview.
    record.State = record.State == state ? EntryState::None : state;
    if (record.State != EntryState::NeedsReview) record.EarlierOriginal.reset();
    Commit(RecordChange(tableRow, key, record));
}

void Workspace::SetNote(int tableRow, int entryRow, std::string_view note) {
    const int key = KeyAt(tableRow, entryRow);
    if (key < 0) return;
    EntryRecord record =
        RecordOf(states_, AddressOf(*TableAt(tableRow), static_cast<std::size_t>(key)));
    // A note of blanks alone becomes an empty note.
    record.Note = std::string(TrimBlanks(note));
    Commit(RecordChange(tableRow, key, record));
}

// ---- The update to a new original

namespace {

// The original open beside the translation as a document, when it can serve
// as the previous original of an update.
std::optional<GxtDocument> PreviousOriginal(const Original* open, std::uint32_t version) {
    // Reads the original's file again as a full document. No original, a refused or cut-off file,
    // or another version gives nothing, and the update then runs without a previous original.
    if (open == nullptr) return std::nullopt;
    GxtDocument previous;
    const ReadOutcome outcome = ReadGxt(previous, open->File());
    if (!outcome.Accepted || outcome.TruncatedTable || previous.GxtVersion != version)
        return std::nullopt;
    return previous;
}

}  // namespace

UpdateResult Workspace::UpdateToNewOriginal(const std::filesystem::path& file) {
    UpdateResult result;
    if (!HasFile()) return result;
    if (states_unreadable_) {
        // The update's states could never be saved over the file kept unread.
        result.Shown.push_back(Message("The project file " +
                                       PathText(ProjectFilePath(current_file_)) +
                                       " could not be read. Nothing was updated."));
        return result;
    }
    Attempt(result.Shown, [&] {
        GxtDocument fresh;
        const ReadOutcome outcome = ReadGxt(fresh, file);
        // Returns nothing, so "return refuse(...)" adds the message and leaves the attempt, with
        // Updated still unset and the document untouched.
        const auto refuse = [&](const std::string& why) {
            result.Shown.push_back(Message(why + " Nothing was updated."));
        };
        if (!outcome.Accepted) return refuse(outcome.RejectMessage);
        if (outcome.TruncatedTable) return refuse("File " + PathText(file) + " ends early.");
        if (fresh.GxtVersion != document_.GxtVersion)
            return refuse("File " + PathText(file) +
                          " is of another GXT version than the open file.");
        // The same file is read a second time as a view, which the new Original takes over below.
        GxtView view;
        if (!view.Read(file).Accepted) return refuse("File " + PathText(file) + " cannot be read.");
        const std::optional<GxtDocument> previous =
            PreviousOriginal(Source(), document_.GxtVersion);

        SourceUpdate update =
            UpdateTranslation(document_, states_, fresh, previous ? &*previous : nullptr);
        Change change;
        // Removed from the last to the first so that the remaining indexes stay valid: with 3
        // tables, 2, 1, 0. The new ones then go in from 0 upwards.
        for (int t = document_.TableCount(); t-- > 0;) change.RemoveTable(t);
        for (std::size_t t = 0; t < update.Result.Tables.size(); ++t)
            change.InsertTable(static_cast<int>(t), ImageOf(update.Result.Tables[t]));
        // The states and the original beside change places with the update's.
        auto states = std::make_shared<EntryStates>(std::move(update.States));
        // Shared, because the two callbacks are copies of one exchange and must swap with the same
        // held values.
        auto source =
            std::make_shared<std::optional<Original>>(std::in_place, file, std::move(view));
        (*source)->StartMemory();
        const auto exchange = [this, states, source] {
            std::swap(states_, *states);
            std::swap(original_, *source);
            ForgetProgress();
        };
        // A swap undoes itself, so one callback serves both directions: after the commit the held
        // values are the old ones, after Undo the new ones again.
        change.Outside(exchange, exchange, true);
        Commit(std::move(change));
        find_resume_index_ = 0;
        result.Updated = true;
        result.Counts = update.Counts;
        result.Shown.push_back(Message(UpdateSummary(update.Counts)));
    });
    return result;
}

}  // namespace korvat
