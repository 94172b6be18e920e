#pragma once
// The editor's state and commands, without Qt. The window is a view over one
// Workspace: it turns events into the commands below and shows what they
// return. Every setting is held here once; the menu's check marks only show it.
//
// State
//   Document()          the open document, owned here
//   FontMap()           the font map of GTA SA mode, owned here: every
//                       conversion the commands make uses it
//   CurrentFile()       the open file; empty when none (HasFile())
//   GTASA(), Usedecoding(), CreateBak()   the settings kept in the settings file
//   AskToSave()         "Ask to save typed text", kept in a section of its own
//   GxtFolder(), ExchangeFolder()         where the file dialogs start
//   KeyNamesActive()    the entries carry dictionary names, sorted by name
//   GtasaLocked()       the open file is 16-bit: GTASA is off and the window
//                       disables its item; otherwise GTASA is the user's own
//                       choice, which is also what the settings file keeps
//   FindResumeIndex()   the key where Find Next goes on in its table
//   Recent()            the recent-file list
//   Source()            the original, nullptr when none is open; DecodeOriginal()
//
// Commands (none shows anything; each returns the notices to show, in order)
//   Start / Finish      set-up and tear-down: the settings file read and written
//   Open, Close, Save, SaveAs, Reopen
//   ChooseGTASA, ChooseUsedecoding, ChooseCreateBak   the Config menu
//   FindName + LearnName, FindString, ResetFind, ReplaceAll
//   AddEntry, DeleteEntry, ApplyKeyNames
//   ExportTable, ImportFile
//   ReloadFontMap, SaveFontMap
//   OpenOriginal, CloseOriginal, ChooseDecodeOriginal   the original beside
//                       the translation; OriginalOf, MarksOf, TableProgress,
//                       FileProgress and NextUntranslated read it
//   Commit, CommitTextChanges, Undo, Redo   the record of changes
//                       (workspace/change_record.h): every command above that
//                       changes the document makes its change through it, as
//                       one step of Undo; DiffersFromFile() tells whether the
//                       document is still the file
//
// Tables and entries are addressed as the window's lists show them: a table
// row is a table index, an entry row a row of the table's display order.
//
// Errors: GxtError from the core, or a failure to allocate, never leaves a
// command; it becomes an Error notice. Texts of notices are UTF-8.
//
// The window includes workspace headers only. The core's value types and
// fixed messages that the commands hand it (EntryRef, StringHit, ReplaceRun
// with ReplaceReport, AddOutcome, DeleteOutcome, ExchangeFormat,
// ImportOutcome, EntryMark, Progress, kNothingFoundMessage, kDeleteQuestion,
// kCannotDeleteLastMessage) come with this header as part of its interface;
// what the window shows of the document comes from display.h, the font map
// dialog's cells and descriptions from font_cells.h.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_edit.h"
#include "document/glossary.h"
#include "document/text_search.h"
#include "filesystem/file_io.h"
#include "interchange/text_exchange.h"
#include "transcoding/font_map.h"
#include "transcoding/text_rule.h"
#include "workspace/change_record.h"
#include "workspace/check_settings.h"
#include "workspace/config_places.h"
#include "workspace/earlier_versions.h"
#include "workspace/entry_status.h"
#include "workspace/notice.h"
#include "workspace/original.h"
#include "workspace/recent_files.h"

namespace korvat {

class IniFile;
struct EntryFilter;
struct FindOptions;
struct FindOutcome;
struct TextChange;

struct WorkspaceFolders {
    std::filesystem::path ProgramDir;  // settings, FONTS.fmp and dictionaries
    std::filesystem::path WorkingDir;  // looked at first for dictionaries
    // The user's own folder, used instead of ProgramDir when that cannot be
    // written (config_places.h); empty: none.
    std::filesystem::path UserDir = {};
    // The user's data folder (UserDataFolder in config_places.h), where the
    // editor keeps what it saves of the user's work beside the files
    // themselves; empty: none, and nothing is kept there.
    std::filesystem::path DataDir = {};
};

// What the text box holds when a command stores it into an entry.
struct TypedText {
    int TableRow = -1;
    int EntryRow = -1;
    std::string Bytes;  // the box's text as bytes, lines joined by CR LF
};

struct OpenResult {
    bool Opened = false;
    Notices Shown;  // an I/O error or a rejection; a truncation warning
};

enum class SaveAsStatus {
    Written,         // written and read back: the new file is open
    WriteFailed,     // nothing changed: the previous file is still open
    ReadBackFailed,  // written, but reading it back failed: no file is open
};

struct SaveAsResult {
    SaveAsStatus Status = SaveAsStatus::Written;
    Notices Shown;
};

enum class FindNameStatus { InvalidName, NotFound, Found };

struct FindNameResult {
    FindNameStatus Status = FindNameStatus::NotFound;
    EntryRef Hit;
    std::string Name;    // the typed name as hashed
    bool Learn = false;  // key names are shown and the entry lacks this name
    Notices Shown;       // why nothing was found
};

struct AddResult {
    AddOutcome Outcome;
    Notices Shown;  // a refusal, or what teaching the dictionary reported
};

// What the pane beside the text box shows for an entry.
struct OriginalPane {
    bool Found = false;
    std::string Text;    // screen bytes: the original's text, or "Not in the original"
    std::string Tokens;  // the token line under the text box (UTF-8), empty when none
};

struct RowRef {
    int TableRow = -1;
    int EntryRow = -1;
    bool operator==(const RowRef&) const = default;
};

extern const char* const kNotInOriginal;          // "Not in the original"
extern const char* const kNoUntranslatedMessage;  // "No untranslated entries."

class Workspace {
  public:
    // Finds out whether the program folder can be written.
    explicit Workspace(const WorkspaceFolders& folders);
    Workspace(WorkspaceFolders folders, ConfigPlaces places);

    // ---- State
    GxtDocument& Document() { return document_; }
    const GxtDocument& Document() const { return document_; }
    // The default map until ReloadFontMap reads FONTS.fmp.
    const FontMapTable& FontMap() const { return font_map_; }
    // Whether FontMap() was read from FONTS.fmp (false: the default map).
    bool FontMapFromFile() const { return font_map_from_file_; }
    const WorkspaceFolders& Folders() const { return folders_; }
    // Where the settings file, FONTS.fmp and the dictionaries are read and written.
    const ConfigPlaces& Places() const { return places_; }
    const std::filesystem::path& CurrentFile() const { return current_file_; }
    bool HasFile() const { return !current_file_.empty(); }

    bool GTASA() const { return gtasa_; }
    bool Usedecoding() const { return usedecoding_; }
    bool CreateBak() const { return create_bak_; }
    bool AskToSave() const { return ask_to_save_; }
    bool KeyNamesActive() const { return key_names_active_; }
    bool GtasaLocked() const { return gtasa_locked_; }
    int FindResumeIndex() const { return find_resume_index_; }
    TextSettings CurrentTextSettings() const;

    RecentFiles& Recent() { return recent_; }
    const RecentFiles& Recent() const { return recent_; }

    // The table at a table row (nullptr when none) and the entry (its index
    // in the table's Keys) at an entry row of it (-1 when none).
    const TTable* TableAt(int tableRow) const;
    int KeyAt(int tableRow, int entryRow) const;

    const Original* Source() const { return original_ ? &*original_ : nullptr; }
    bool HasOriginal() const { return original_.has_value(); }
    // Whether the original's translation memory is built (or failed to
    // be), so that SuggestionsFor answers without waiting; true without an
    // original. The window polls it after Open Original.
    bool MemoryReady() const { return !original_ || original_->MemoryReady(); }
    // Waits until it is (for tests and the benchmarks).
    void WaitUntilMemoryReady() const {
        if (original_) original_->Memory();
    }
    bool DecodeOriginal() const { return decode_original_; }

    // With "Ask to save typed text" on, the question before text that the
    // window marks as unsaved is left (UTF-8); nullopt: nothing to ask.
    std::optional<std::string> LeaveQuestion(bool typedTextUnsaved) const;
    // Before the open file is left (closed, another opened, the editor
    // ended): the question when the document differs from the file, or
    // when the typed text would be asked about as above; nullopt: none.
    std::optional<std::string> LeaveFileQuestion(bool typedTextUnsaved) const;

    // ---- Where the file dialogs start
    // The GXT dialogs: the open file's folder, else the folder of the file
    // opened or saved last (at start, the top recent file's).
    std::filesystem::path GxtFolder() const;
    // The exchange dialogs: the folder of the last file chosen for an
    // export or an import, else GxtFolder().
    std::filesystem::path ExchangeFolder() const;
    void UsedForExchange(const std::filesystem::path& file) {
        exchange_folder_ = file.parent_path();
    }
    // Open Original: the folder of the original chosen last (kept in the
    // settings file), else GxtFolder().
    std::filesystem::path OriginalFolder() const;

    // ---- The window's size ("Resizable window", kept in a section of its own)
    struct ClientSize {
        int Width = 0;  // 0: never kept
        int Height = 0;
    };
    bool Resizable() const { return resizable_; }
    void ChooseResizable(bool on) { resizable_ = on; }
    ClientSize WindowSize() const { return window_size_; }
    void KeepWindowSize(ClientSize size) { window_size_ = size; }

    // ---- A file opened cut short (cut_short.cpp)
    // The open file was cut short when it was opened: the document holds
    // only the tables read, and writing it over the file loses the rest.
    bool OpenedCutShort() const { return cut_short_tables_.has_value(); }
    // The question before `target` is written with a document opened cut
    // short from it (UTF-8); nullopt once a save over it has been made, or
    // when the target is another file.
    std::optional<std::string> CutShortQuestion(const std::filesystem::path& target) const;

    // ---- Earlier versions (earlier_versions_commands.cpp)
    // The first Save after a file is opened keeps the file as it stood on
    // disk in the user's data folder (earlier_versions.h), and Save As keeps
    // the file it replaces; a failure to keep one is a Warning notice and the
    // save goes on.
    // The versions kept of `file`, newest first; of the file it is a version
    // of, when it is one.
    std::vector<EarlierVersion> EarlierVersionsOf(const std::filesystem::path& file) const;
    // Whether the open file is a version kept in the data folder: Save then
    // writes it elsewhere, so that the versions themselves never change.
    bool OpenedEarlierVersion() const { return HasFile() && versions_.IsVersion(current_file_); }

    // ---- Set-up and tear-down
    // Empties the document and the state, then reads the settings file and
    // reopens the original it names when that file still exists.
    Notices Start();
    // Empties the document, writes the settings file and empties the recent
    // list. A failed write is reported and the keys after it are skipped.
    Notices Finish();

    // ---- Config menu
    void ChooseCreateBak(bool on) { create_bak_ = on; }
    void ChooseAskToSave(bool on) { ask_to_save_ = on; }
    void ChooseUsedecoding(bool on) { usedecoding_ = on; }
    // Switching the mode drops the key names (they belong to one mode).
    void ChooseGTASA(bool on);
    // The entries' names came from elsewhere (they were given in place).
    void SetKeyNamesActive(bool active) { key_names_active_ = active; }

    // ---- File commands
    OpenResult Open(const std::filesystem::path& path);
    void Close();
    // Stores the typed text into its entry, then writes the file; no
    // notices when the file was written.
    Notices Save(const TypedText& typed);
    SaveAsResult SaveAs(const std::filesystem::path& path, const TypedText& typed);
    // True when the open file was changed on disk (size, modification time
    // or identity) since it was opened or last saved by this workspace; the
    // window then asks ChangedOnDiskQuestion() before Save.
    bool ChangedOnDisk() const;
    std::string ChangedOnDiskQuestion() const;
    // The open file as the other program left it, in place of the document
    // (reload.cpp): the typed text stored first, then one change of the
    // record makes the document the file, which Undo takes back. Nothing
    // changes when the file cannot be read, is rejected or is now of the
    // other game's version.
    Notices Reload(const TypedText& typed);
    // Whether there is a file on disk to reload.
    bool CanReload() const { return HasFile() && files::FileExists(current_file_); }
    // Closes the open file and makes recent entry `index` the current file;
    // the path to open, or nullopt (with the message) when it is gone.
    std::optional<std::filesystem::path> Reopen(std::size_t index, Notices& shown);

    // Copies the typed text, trimmed and encoded, into its entry; an empty
    // box changes nothing.
    void StoreText(const TypedText& typed);

    // ---- Find and replace
    FindNameResult FindName(std::string_view typed);
    // The found entry takes the name; the dictionary learns it.
    Notices LearnName(const EntryRef& entry, const std::string& name);
    // Find String / Find Next from `tableRow` on, at FindResumeIndex.
    std::optional<StringHit> FindString(int tableRow, std::string_view needle);
    void ResetFind() { find_resume_index_ = 0; }
    // The same under find options, within the filter's entries (find_commands.h).
    FindOutcome FindString(int tableRow, std::string_view needle, const FindOptions& options,
                           const EntryFilter& within);
    ReplaceRun ReplaceAll(int tableRow, std::string_view find, std::string_view replacement,
                          const std::function<void(const EntryRef&)>& onChanged = {});

    // ---- Entries and key names
    AddResult AddEntry(int tableRow, std::string_view typed);
    DeleteOutcome DeleteEntry(int tableRow, int entryRow);
    // Teaches the dictionary of the mode a name.
    Notices RecordName(const std::string& name);
    // Names the entries from the dictionary and sorts them; false (nothing
    // changed) when the dictionary cannot be read.
    bool ApplyKeyNames();

    // ---- Text exchange
    // True when a symbolic link stood at `file` and was replaced.
    bool ExportTable(int tableRow, ExchangeFormat format, const std::filesystem::path& file,
                     Notices& shown);
    ImportOutcome ImportFile(const std::filesystem::path& file, ExchangeFormat format,
                             Notices& shown);

    // ---- PO exchange, beside the original (workspace_po.cpp)
    // Writes the table at `tableRow` as a PO file, its entries paired with
    // those of the original's table of the same name; entries no PO file can
    // hold are named in a message. Nothing without an original. True, as for
    // ExportTable, when a symbolic link stood at `file` and was replaced.
    bool ExportPoTable(int tableRow, const std::filesystem::path& file, Notices& shown);
    // Applies one PO file (msgctxt names the tables), with the entry states
    // it changes, as one step; the table to show afterwards, the first the
    // file names, or nullopt when nothing changed. Entries changed here since
    // the file was exported stop it unless `overwrite`; then, when
    // `conflictQuestion` is given, it gets the question to ask (nothing is
    // shown), else the conflicts are shown.
    std::optional<int> ImportPoFile(const std::filesystem::path& file, Notices& shown,
                                    bool overwrite = false,
                                    std::string* conflictQuestion = nullptr);

    // ---- Font map
    // Reads FONTS.fmp from the program folder (the default map when it is
    // missing or not a font map).
    Notices ReloadFontMap();
    // Writes FONTS.fmp and reads it back; false when the write failed.
    bool SaveFontMap(const std::array<unsigned char, kFontSlots>& slots, Notices& shown);

    // ---- The original
    // Reads the original (never written); the one open before stays when
    // this one cannot be read.
    Notices OpenOriginal(const std::filesystem::path& path);
    void CloseOriginal() {
        original_.reset();
        ForgetProgress();
    }
    void ChooseDecodeOriginal(bool on) { decode_original_ = on; }
    // The pane and the token line for an entry row.
    OriginalPane OriginalOf(int tableRow, int entryRow) const;
    // The marks of a table's rows, in display order; without an original only
    // the entries that need review are marked (empty when none does).
    std::vector<EntryMark> MarksOf(int tableRow) const;
    Progress TableProgress(int tableRow) const;
    Progress FileProgress() const;
    // The next untranslated entry after the given row, through the tables
    // after it, wrapping once (the given row last).
    std::optional<RowRef> NextUntranslated(int tableRow, int entryRow) const;
    // Edit > Fill Identical against the original (fill_identical_command.cpp):
    // "N filled, N ambiguous".
    Notices FillIdentical();
    // New stored texts for entries, as one change.
    void ApplyTextChanges(const std::vector<TextChange>& changes);
    // The document was changed other than through these commands: what was
    // counted against the original is counted again.
    void DocumentChanged() { ForgetProgress(); }

    // ---- Entry states, notes and updates to a new original (workspace_states.cpp)
    // The states read with the file from its project file (NAME.gxt.korvat)
    // and written with it; each change of them is a step of Undo.
    const EntryStates& States() const { return states_; }
    EntryStatus StatusOf(int tableRow, int entryRow) const;
    // The entry no longer needs review.
    void MarkReviewed(int tableRow, int entryRow);
    // KeepOriginal or NotForTranslation given again (or None) takes it off.
    void ToggleEntryState(int tableRow, int entryRow, EntryState state);
    // `note`: screen bytes; blanks around it are trimmed, an empty one removes it.
    void SetNote(int tableRow, int entryRow, std::string_view note);
    // Brings the document up to the new original (document/source_update.h)
    // as one step of Undo, the original open beside taken as the previous
    // one; `file` is then the original beside the result.
    UpdateResult UpdateToNewOriginal(const std::filesystem::path& file);

    // ---- The record of changes (workspace_changes.cpp)
    // Makes `change` on the document as one step of Undo; the display order,
    // the marks and the progress against the original follow it. Throws
    // what ChangeRecord::Commit throws, the document then as it was.
    void Commit(Change change);
    // Runs `edit`, a command of the core that changes entries' texts only,
    // and keeps the texts it changed as one step, followed by the edits of
    // `alongside` (data kept outside the document, say), made here. Nothing
    // is kept when nothing changed. What `edit` throws passes on.
    void CommitTextChanges(const std::function<void(GxtDocument&)>& edit, Change alongside = {});
    // The same with the edits alongside made by `edit` itself, from what it
    // did; kept even when no text changed.
    void CommitTextChangesWith(const std::function<Change(GxtDocument&)>& edit);
    // Take back the newest step / make again the last step taken back; the
    // entry row to show afterwards (where the step's first edit was),
    // nullopt when there was no step or it touched no entry.
    std::optional<RowRef> Undo();
    std::optional<RowRef> Redo();
    bool CanUndo() const { return changes_.CanUndo(); }
    bool CanRedo() const { return changes_.CanRedo(); }
    // Steps made or taken back since the file was read or written change
    // what would be written (learned key names alone do not).
    bool DiffersFromFile() const { return HasFile() && changes_.DiffersFromFile(); }
    const ChangeRecord& Changes() const { return changes_; }

    // ---- Checks (workspace_checks.cpp): Config -> Checks
    const CheckSettings& Checks() const { return checks_; }
    // The rules of the rules file as last read; empty without one.
    const std::vector<LengthRule>& LengthRules() const { return length_rules_; }
    // The glossary of the settings' GlossaryFile; empty when none could be read.
    const Glossary& GlossaryTerms() const { return glossary_; }
    // Takes the settings and reads their rules file: an error is a notice,
    // and the length check then has no rules.
    Notices ChooseChecks(CheckSettings settings);
    // Counts every change of the document's texts, entries or tables and
    // every file opened or closed: what was worked out of the document
    // before is stale once it moves.
    std::uint64_t Generation() const { return generation_; }

  private:
    // Keeps a change whose edits the core made already.
    void KeepMade(Change change);
    // What follows a change: the display order of the tables whose entries
    // or names changed, the counts against the original.
    void Follow(const ChangeEffect& effect);
    // CommitTextChanges and CommitTextChangesWith: the alongside edits kept
    // without text changes only when `alongsideAlone`.
    void CommitEdited(const std::function<Change(GxtDocument&)>& edit, bool alongsideAlone);
    std::optional<RowRef> RowToShow(const ChangeEffect& effect) const;
    TTable* WritableTableAt(int tableRow);
    // The states: read with an opened file, written beside a saved one, and
    // what saving an entry does to its record.
    void LoadStates(const std::filesystem::path& gxt, Notices& shown);
    void SaveStates(const std::filesystem::path& gxt, Notices& shown);
    Change StatesOnSave(int tableRow, int key, bool textChanged);
    Change RecordChange(int tableRow, int key, const EntryRecord& after);
    // The project file beside `gxt`; nothing when it cannot be read, with a
    // warning saying what the states are then, and it is never written over.
    std::optional<EntryStates> ReadStates(const std::filesystem::path& gxt,
                                          std::string_view statesThen, Notices& shown);
    // The edit that puts `read` in place of the states (Reload).
    Change StatesInto(EntryStates read);
    // Reads `path` into the document; an I/O error or a rejection empties it.
    bool ReadIntoDocument(const std::filesystem::path& path, Notices& shown,
                          std::optional<int>& truncatedTable);
    void WarnIfTruncated(const std::filesystem::path& path,
                         const std::optional<int>& truncatedTable, Notices& shown) const;
    void LoadSettings(const IniFile& ini);
    // No 16-bit file forces the mode: GTASA is the user's own choice again.
    void FollowChosenMode() {
        gtasa_ = gtasa_chosen_;
        gtasa_locked_ = false;
    }
    // The counts against the original are kept per table until a command
    // changes the table's texts.
    void ForgetProgress() {
        progress_.clear();
        ++generation_;
    }
    void ForgetProgress(int tableRow);
    // The counts of a table, kept or not yet.
    std::optional<Progress>& ProgressSlot(int tableRow) const;
    // The marks of `marked` (nullptr: none), made while every other table
    // not counted yet is counted; the counts are kept.
    std::vector<EntryMark> MarkAndCountUncounted(const TTable* marked,
                                                 KeyStates markedStates = nullptr) const;
    std::filesystem::path SettingsReadPath() const;
    // An original of the other game than the open file: the message that
    // refuses it; and the original closed, with that message, when a file
    // of the other game is opened beside it.
    std::string OtherGameMessage(const std::filesystem::path& original,
                                 bool originalSixteenBit) const;
    void CloseOriginalOfOtherGame(Notices& shown);
    // Before `target` is written over: its bytes kept as an earlier version
    // when the versions ask for it; a failure becomes a Warning notice.
    void KeepEarlierVersion(const std::filesystem::path& target, Notices& shown);

    GxtDocument document_;
    FontMapTable font_map_;
    bool font_map_from_file_ = false;
    WorkspaceFolders folders_;
    ConfigPlaces places_;
    EarlierVersions versions_;
    bool version_kept_ = true;  // the open file's state before this session is kept
    std::filesystem::path current_file_;
    std::optional<files::FileIdentity> opened_identity_;  // the file as read or last saved
    std::optional<int> cut_short_tables_;  // of a file opened cut short: the tables read
    bool cut_short_saved_ = false;         // ... and written over it since
    bool gtasa_ = true;
    bool usedecoding_ = false;
    bool create_bak_ = false;
    bool key_names_active_ = false;
    bool gtasa_locked_ = false;
    bool gtasa_chosen_ = true;  // the user's own choice, whatever a 16-bit file forces
    bool ask_to_save_ = false;
    bool resizable_ = false;
    ClientSize window_size_;
    std::filesystem::path last_gxt_folder_;
    std::filesystem::path exchange_folder_;
    std::filesystem::path original_folder_;
    int find_resume_index_ = 0;
    RecentFiles recent_;
    std::optional<Original> original_;
    mutable std::vector<std::optional<Progress>> progress_;
    bool decode_original_ = false;
    CheckSettings checks_;
    std::vector<LengthRule> length_rules_;
    Glossary glossary_;
    std::uint64_t generation_ = 0;
    ChangeRecord changes_;
    EntryStates states_;
    // The project file of the open file could not be read: it is not
    // written over, so that nothing in it is lost.
    bool states_unreadable_ = false;
};

}  // namespace korvat
