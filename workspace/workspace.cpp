// The workspace's state and its file, find, entry and exchange commands.

#include "workspace/workspace.h"

#include "base/errors.h"
#include "document/CRC32u.h"
#include "document/display_rows.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"
#include "transcoding/blanks.h"
#include "transcoding/cp1251.h"
#include "workspace/attempt.h"
#include "workspace/path_text.h"
#include "workspace/text_capture.h"

namespace korvat {

namespace {

constexpr const char* kFontMapFile = "FONTS.fmp";
Notice Message(std::string text) { return {Notice::Kind::Message, std::move(text)}; }

}  // namespace

Workspace::Workspace(const WorkspaceFolders& folders)
    : Workspace(folders, ConfigPlaces::Find(folders.ProgramDir, folders.UserDir)) {}

// versions_ reads the member folders_, not the parameter, which has been moved from by then. This
// relies on folders_ being declared before versions_ in the class.
Workspace::Workspace(WorkspaceFolders folders, ConfigPlaces places)
    : folders_(std::move(folders)), places_(std::move(places)), versions_(folders_.DataDir) {}

TextSettings Workspace::CurrentTextSettings() const {
    TextSettings settings;
    settings.Usedecoding = usedecoding_;
    settings.GTASA = gtasa_;
    // A pointer to the workspace's own map, not a copy: the settings must not outlive the
    // workspace.
    settings.Map = &font_map_;
    return settings;
}

namespace {

// The table at a table row, nullptr when none: for the document as it is
// given, constant or not.
template <typename Tables>
auto* TableAtRow(Tables& tables, int tableRow) {
    // The empty value is a null pointer of the same type as the other return, constant or not, as
    // the deduced return type requires. Row -1 and a row equal to the number of tables both end
    // here.
    if (tableRow < 0 || tableRow >= static_cast<int>(tables.size())) return decltype(&tables[0]){};
    return &tables[static_cast<std::size_t>(tableRow)];
}

}  // namespace

const TTable* Workspace::TableAt(int tableRow) const {
    return TableAtRow(document_.Tables, tableRow);
}

TTable* Workspace::WritableTableAt(int tableRow) { return TableAtRow(document_.Tables, tableRow); }

int Workspace::KeyAt(int tableRow, int entryRow) const {
    const TTable* table = TableAt(tableRow);
    return table ? KeyAtRow(*table, entryRow) : -1;
}

// Sets the mode in effect and the user's choice together; with gtasa_ alone, the next
// FollowChosenMode would bring the old choice back.
void Workspace::ChooseGTASA(bool on) {
    gtasa_ = on;
    gtasa_chosen_ = on;
    key_names_active_ = false;
}

// ---- File commands

bool Workspace::ReadIntoDocument(const std::filesystem::path& path, Notices& shown,
                                 std::optional<int>& truncatedTable) {
    truncatedTable.reset();
    cut_short_tables_.reset();
    cut_short_saved_ = false;
    ForgetProgress();
    // Lifts the lock a 16-bit file opened before may have left; the observer below sets it again
    // if this file is 16-bit too.
    FollowChosenMode();
    ReadObserver observer;
    // Changes the mode in effect but not gtasa_chosen_, so the user's choice comes back with the
    // next file that is not 16-bit.
    observer.OnSixteenBitHeader = [this] {
        gtasa_ = false;
        gtasa_locked_ = true;
    };
    ReadOutcome outcome;
    // Taken before the read: a change made while it runs is seen at the save.
    opened_identity_ = files::IdentityOf(path);
    files::RemoveStaleTemporaries(path);  // left by a save that was killed
    // On an error, as on a rejection below, the document is emptied and the mode put back, because
    // the observer may already have locked it before the read failed.
    if (!Attempt(shown, [&] { outcome = ReadGxt(document_, path, observer); })) {
        ClearGxt(document_);
        FollowChosenMode();
        return false;
    }
    if (!outcome.Accepted) {
        ClearGxt(document_);
        FollowChosenMode();
        shown.push_back(Message(outcome.RejectMessage));
        return false;
    }
    truncatedTable = outcome.TruncatedTable;
    // From an index to a count: a file cut short in table 2 has 3 tables read, the last of them
    // incomplete.
    if (truncatedTable) cut_short_tables_ = *truncatedTable + 1;
    return true;
}

void Workspace::WarnIfTruncated(const std::filesystem::path& path,
                                const std::optional<int>& truncatedTable, Notices& shown) const {
    if (!truncatedTable) return;
    const auto& tables = document_.Tables;
    // Checked against the tables before use; an index outside them gives the warning an empty
    // name.
    const int index = *truncatedTable;
    const std::string name = index >= 0 && index < static_cast<int>(tables.size())
                                 ? Cp1251ToUtf8(TableName(tables[static_cast<std::size_t>(index)]))
                                 : std::string();
    shown.push_back({Notice::Kind::Warning, "File " + PathText(path) + " ends early: table " +
                                                name + " and the tables after it are incomplete."});
}

OpenResult Workspace::Open(const std::filesystem::path& path) {
    OpenResult result;
    changes_.Clear();
    states_ = {};
    // Set before the read and cleared again if it fails. The folder below is kept even then, so
    // the file dialogs start where the user last tried.
    current_file_ = path;
    last_gxt_folder_ = path.parent_path();
    key_names_active_ = false;
    find_resume_index_ = 0;
    std::optional<int> truncatedTable;
    if (!ReadIntoDocument(path, result.Shown, truncatedTable)) {
        current_file_.clear();
        return result;
    }
    recent_.Add(path);
    WarnIfTruncated(path, truncatedTable, result.Shown);
    // Comes after the read, because only then is it known which game's version the file is.
    CloseOriginalOfOtherGame(result.Shown);
    version_kept_ = false;
    LoadStates(path, result.Shown);
    result.Opened = true;
    return result;
}

// Leaves the original, the recent files and the last folder alone: only what belongs to the open
// file goes.
void Workspace::Close() {
    changes_.Clear();
    states_ = {};
    states_unreadable_ = false;
    ForgetProgress();
    current_file_.clear();
    ClearGxt(document_);
    find_resume_index_ = 0;
    key_names_active_ = false;
    cut_short_tables_.reset();
    FollowChosenMode();
}

void Workspace::StoreText(const TypedText& typed) {
    const int key = KeyAt(typed.TableRow, typed.EntryRow);
    // Only a box with no bytes at all is skipped here; one holding just blanks passes and is
    // trimmed below.
    if (key < 0 || typed.Bytes.empty()) return;
    // Encoded before the comparison, so that stored bytes are compared with stored bytes and a
    // text that encodes to the same bytes does not count as changed.
    std::string stored = EncodeForStorage(TrimBlanks(typed.Bytes), CurrentTextSettings());
    const bool changed =
        stored != TableAt(typed.TableRow)->Key(static_cast<std::size_t>(key)).Text();
    Change change;
    if (changed) change.SetText(typed.TableRow, key, std::move(stored));
    change.Append(StatesOnSave(typed.TableRow, key, changed));  // a saved entry is reviewed
    // Saving an entry whose text and state both stay the same must not add an empty step to Undo.
    if (change.Empty()) return;
    Commit(std::move(change));
}

Notices Workspace::Save(const TypedText& typed) {
    Notices shown;
    if (!HasFile()) return shown;
    // Tested before the typed text is stored, so a refused save leaves the document untouched too.
    if (OpenedEarlierVersion()) {
        // The versions stay as they were kept: this one goes elsewhere.
        shown.push_back({Notice::Kind::Error,
                         PathText(current_file_) +
                             " is an earlier version the editor keeps: save it under another "
                             "name (Save As)."});
        return shown;
    }
    // Stored before the file is touched: if this fails nothing is written, and if the write below
    // fails the typed text is still in the document.
    if (!Attempt(shown, [&] { StoreText(typed); })) return shown;
    // Must run before WriteGxt, which replaces the very bytes to be kept.
    KeepEarlierVersion(current_file_, shown);
    if (Attempt(shown, [&] {
            WriteGxt(document_, current_file_, create_bak_);
            SaveStates(current_file_, shown);
        })) {
        // Reached only when both the file and its states were written; after a failure the changes
        // still count as unsaved.
        version_kept_ = true;
        // Without the new identity, the program's own write would look like another program's
        // change at the next Save.
        opened_identity_ = files::IdentityOf(current_file_);
        cut_short_saved_ = OpenedCutShort();
        changes_.MarkSaved();
    }
    return shown;
}

SaveAsResult Workspace::SaveAs(const std::filesystem::path& path, const TypedText& typed) {
    SaveAsResult result;
    // Remembered for a failed write. After a good one the flag stays off, as the document is then
    // read anew from the file.
    const bool keyNamesWereActive = key_names_active_;
    key_names_active_ = false;
    if (!Attempt(result.Shown, [&] {
            StoreText(typed);
            KeepEarlierVersion(path, result.Shown);
            // Save passes the user's CreateBak setting here; Save As passes false whatever the
            // setting.
            WriteGxt(document_, path, false);
            SaveStates(path, result.Shown);
        })) {
        // The document in memory is whole: the previous file stays open as
        // it was, so the user can try again.
        key_names_active_ = keyNamesWereActive;
        result.Status = SaveAsStatus::WriteFailed;
        return result;
    }
    current_file_ = path;
    std::optional<int> truncatedTable;
    // Reading back also takes the new file's identity and resets what was known of a file opened
    // cut short, so both describe the new file from here on.
    if (!ReadIntoDocument(path, result.Shown, truncatedTable)) {
        current_file_.clear();
        // The steps describe a document that the failed read has emptied, so they can no longer be
        // taken back.
        changes_.Clear();
        result.Status = SaveAsStatus::ReadBackFailed;
        return result;
    }
    // The file read back is the document written, entry for entry: the
    // record goes on from it.
    changes_.MarkSaved();
    recent_.Add(path);
    last_gxt_folder_ = path.parent_path();
    WarnIfTruncated(path, truncatedTable, result.Shown);
    version_kept_ = true;  // the file is this program's own write
    return result;
}

// Compares the file as it is now with the identity taken just before it was read or just after the
// last save.
bool Workspace::ChangedOnDisk() const {
    return HasFile() && files::IdentityOf(current_file_) != opened_identity_;
}

std::string Workspace::ChangedOnDiskQuestion() const {
    std::string question = "File " + PathText(current_file_) +
                           " was changed by another program after it was opened. Overwrite it?";
    // A file no longer on disk cannot be reloaded, so the offer is left out then.
    if (CanReload())
        question +=
            "\r\nReload puts the other program's file in place of yours; Undo then brings "
            "your changes back.";
    return question;
}

std::optional<std::filesystem::path> Workspace::Reopen(std::size_t index, Notices& shown) {
    // Returns before Close, so a bad index leaves the open file open. A file found to be gone is
    // noticed only after Close, and then no file is open.
    if (index >= recent_.Size()) return std::nullopt;
    if (HasFile()) Close();
    // A copy, because Add below changes the list the entry lies in.
    const std::filesystem::path path = recent_[index];
    if (recent_.Add(path)) return path;
    shown.push_back(Message("Couldn't find " + PathText(path) + "."));
    return std::nullopt;
}

// ---- Find and replace

FindNameResult Workspace::FindName(std::string_view typed) {
    FindNameResult result;
    result.Name = FindNameKey(typed, gtasa_);
    if (!IsValidKeyName(result.Name, gtasa_)) {
        result.Status = FindNameStatus::InvalidName;
        result.Shown.push_back(Message(InvalidKeyNameMessage(gtasa_)));
        return result;
    }
    // The search goes by hash alone, so the entry found may carry another name or none; Learn
    // below tells when the typed name is news to it.
    const auto hit = FindKeyByHash(document_, KeyHash(result.Name, gtasa_));
    if (!hit) {
        // The status needs no setting here: NotFound is its default.
        result.Shown.push_back(Message(kNothingFoundMessage));
        return result;
    }
    result.Status = FindNameStatus::Found;
    result.Hit = *hit;
    const KeyView found = document_.Tables[hit->Table].Key(static_cast<std::size_t>(hit->Key));
    // Offered only while key names are shown.
    result.Learn = key_names_active_ && found.Name() != result.Name;
    return result;
}

Notices Workspace::LearnName(const EntryRef& entry, const std::string& name) {
    // The entry's name and the table's order by names, as LearnKeyName gives them.
    Change change;
    change.SetName(entry.Table, entry.Key, name);
    Commit(std::move(change));
    // The document has the name by now; a failure to write the dictionary becomes a notice and
    // does not take it back.
    return RecordName(name);
}

std::optional<StringHit> Workspace::FindString(int tableRow, std::string_view needle) {
    // The namespace is needed: without it the call would look for the member of the same name.
    const auto hit =
        korvat::FindString(document_, tableRow, find_resume_index_, needle, CurrentTextSettings());
    // A hit sets where Find Next goes on; a miss sets 0, so the next search starts at the top of
    // its table.
    find_resume_index_ = hit ? hit->ResumeIndex : 0;
    return hit;
}

ReplaceRun Workspace::ReplaceAll(int tableRow, std::string_view find, std::string_view replacement,
                                 const std::function<void(const EntryRef&)>& onChanged) {
    ReplaceRun run;
    // The callback is passed into the edit, so it can run before the step is in the record of
    // changes.
    CommitTextChanges([&](GxtDocument& doc) {
        run = ReplaceInTables(doc, tableRow, find, replacement, CurrentTextSettings(), onChanged);
    });
    return run;
}

// ---- Entries and key names

AddResult Workspace::AddEntry(int tableRow, std::string_view typed) {
    AddResult result;
    const TTable* table = TableAt(tableRow);
    // Copied because the add changes the table in place, and AddedEntryChange needs the records
    // from before to see what moved. The pointer is used again after the add, so the add must not
    // move the document's tables.
    const std::vector<TGxtKey> before = table ? table->Keys() : std::vector<TGxtKey>{};
    result.Outcome = korvat::AddEntry(document_, tableRow, typed, gtasa_, key_names_active_);
    ForgetProgress(tableRow);
    if (!result.Outcome.Added) {
        // A refusal may come without a message, and then nothing is shown.
        if (!result.Outcome.Message.empty())
            result.Shown.push_back(Message(result.Outcome.Message));
        return result;
    }
    // The entry is in the table already, so the change is only recorded and not made a second
    // time.
    KeepMade(AddedEntryChange(tableRow, before, *table));
    result.Shown = RecordName(result.Outcome.Name);
    return result;
}

DeleteOutcome Workspace::DeleteEntry(int tableRow, int entryRow) {
    TTable* table = WritableTableAt(tableRow);
    const int key = KeyAt(tableRow, entryRow);
    if (table == nullptr || key < 0) return DeleteOutcome{};
    // Taken before the deletion, since afterwards there is no entry to copy and Undo could not
    // bring it back. If the deletion is refused, this and the change to its record are dropped.
    EntryRemove removed{tableRow, key, ImageOf(*table, static_cast<std::size_t>(key))};
    Change forgotten = RecordChange(tableRow, key, EntryRecord{});  // its state and note go too
    ForgetProgress(tableRow);
    const DeleteOutcome outcome = korvat::DeleteEntry(*table, entryRow, key_names_active_);
    if (outcome.Deleted) {
        Change change;
        // The removal has to come first: it is the one edit already made, and the change to the
        // entry's record after it is still to be made.
        change.Edits.emplace_back(std::move(removed));
        change.Append(std::move(forgotten));
        Follow(changes_.Commit(document_, std::move(change), 1));  // the removal is made
    }
    return outcome;
}

Notices Workspace::RecordName(const std::string& name) {
    Notices shown;
    Attempt(shown, [&] {
        // A dictionary beside the program that the user's folder lacks is
        // copied there first, and the name appended to the copy.
        const char* file = DictionaryFile(gtasa_);
        std::filesystem::path folder = places_.ReadFolder(file);
        // With no dictionary in the folder read from, that folder is used as it stands and nothing
        // is copied.
        if (files::FileExists(folder / file)) folder = places_.WriteFolder(file, true);
        const RecordOutcome recorded = RecordKeyName(name, gtasa_, folder, folders_.WorkingDir);
        if (!recorded.Message.empty()) shown.push_back(Message(recorded.Message));
    });
    return shown;
}

bool Workspace::ApplyKeyNames() {
    auto names = LoadKeyNames(places_.ReadFolder(DictionaryFile(gtasa_)), gtasa_);
    // Returns before anything is touched, so a missing dictionary leaves names, order and flag as
    // they were.
    if (!names) return false;
    korvat::ApplyKeyNames(document_, *names, gtasa_);
    // Sorting needs the names, so it follows them; the flag is set last, once both are done.
    SortKeysByName(document_);
    key_names_active_ = true;
    return true;
}

// ---- Text exchange

bool Workspace::ExportTable(int tableRow, ExchangeFormat format, const std::filesystem::path& file,
                            Notices& shown) {
    const TTable* table = TableAt(tableRow);
    if (table == nullptr) return false;
    bool replacedLink = false;
    // After a failed export the result is false as well, so only the notices tell a failure from
    // an export that replaced no link.
    Attempt(shown, [&] {
        replacedLink =
            korvat::ExportTable(*table, format, CurrentTextSettings(), file).ReplacedLink;
    });
    return replacedLink;
}

// The core applies nothing unless the whole file was read, so on every
// failure the document stays exactly as it was.
ImportOutcome Workspace::ImportFile(const std::filesystem::path& file, ExchangeFormat format,
                                    Notices& shown) {
    ImportOutcome outcome;
    if (!Attempt(shown, [&] {
            CommitTextChanges([&](GxtDocument& doc) {
                outcome = ImportTextFile(doc, file, format, CurrentTextSettings());
            });
        })) {
        // An error thrown on the way leaves the outcome without a result of its own, so the status
        // is set here for the caller.
        outcome.Status = ImportStatus::CannotRead;
        return outcome;
    }
    std::string message = outcome.Message;
    // Texts that could not be stored do not fail the import: they are reported in the same notice,
    // below the core's message.
    if (outcome.Unstored.Count > 0) message += "\r\n" + UnstoredMessage(file, outcome.Unstored);
    shown.push_back(Message(std::move(message)));
    ForgetProgress(outcome.TableIndex);
    return outcome;
}

// ---- Font map

Notices Workspace::ReloadFontMap() {
    Notices shown;
    // Cleared first, so that it stays false when loading throws.
    font_map_from_file_ = false;
    Attempt(shown, [&] {
        font_map_from_file_ = LoadFontMapOrDefault(places_.ReadFolder(kFontMapFile), font_map_);
    });
    return shown;
}

bool Workspace::SaveFontMap(const std::array<unsigned char, kFontSlots>& slots, Notices& shown) {
    // False here, where RecordName passes true: the map is written whole, so no existing file has
    // to be copied first.
    if (!Attempt(shown, [&] { WriteFontMapFile(places_.WriteFolder(kFontMapFile, false), slots); }))
        return false;
    // Reading the file back puts the new slots into font_map_ for later conversions. Trouble in
    // that step is only shown; the result stays true because the write succeeded.
    Append(shown, ReloadFontMap());
    return true;
}

}  // namespace korvat
