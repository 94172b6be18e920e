#pragma once
// The record of changes: every change the editor makes to the open document,
// kept so that it can be taken back (Undo) and made again (Redo), and the
// step at which the document was last the file on disk.
//
// A Change is one step of Undo: a short list of edits, made in list order
// and taken back in the reverse order. A Replace All, an import or a source
// update that touches many entries in many tables is one Change.
//
// Addressing. Tables are addressed by their index in the document, entries
// by their index in the table's Keys() (key order, not a display row), as
// the document stands when the edit is made, that is after the edits before
// it in the same change. The display order is no edit: the workspace builds
// it again for every table whose entries or names an edit touched.
//
// Both sides. Every edit holds what it makes and what it takes back. Whoever
// builds a change gives only what the edit makes (the Change helpers below);
// the record fills in the other side from the document when it makes the
// edit. Memory follows the changed texts: a text edit keeps the two texts, a
// removed entry or table its own texts, never the rest of the document.
//
// The edits
//   TextEdit      an entry's stored text (file codes)
//   NameEdit      an entry's key name (nullopt: the hexadecimal one); names
//                 are not in the file, so this edit alone leaves the
//                 document equal to the file
//   EntryInsert   an entry at a key index; EntryRemove takes one out
//   TableInsert   a whole table at a table index; TableRemove takes one out
//   KeyReorder    the entries of a table moved (as TTable::ReorderKeys)
//   OutsideEdit   data kept outside the document (entry states, notes):
//                 Apply makes it (when committed and on Redo), Revert takes
//                 it back (on Undo). The callbacks capture what they need;
//                 they must not touch the document.
//
// Using it (see Workspace::Commit, Undo, Redo and CommitTextChanges):
//   Change change;
//   change.SetText(table, key, storedBytes);
//   change.Outside([&] { states.Set(...); }, [&] { states.Set(...); });
//   work.Commit(std::move(change));
//
// The saved point: MarkSaved() after a write of the file; DiffersFromFile()
// is true while the steps between the saved point and now change the file
// (undoing past a save makes the document differ again; a new change made
// after undoing past the saved point loses it for good).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "document/SA_GXT.h"
#include "document/text_search.h"

namespace korvat {

// An entry as an edit keeps it.
struct EntryImage {
    std::uint32_t Hash = 0;
    std::string Text;                 // stored bytes (file codes)
    std::optional<std::string> Name;  // nullopt: the hexadecimal name
};

// A table as an edit keeps it: its stored name, its entries in key order.
struct TableImage {
    std::array<char, 8> Name{};
    std::int32_t Offset = 0;
    std::vector<EntryImage> Entries;
};

EntryImage ImageOf(const TTable& table, std::size_t key);
TableImage ImageOf(const TTable& table);

struct TextEdit {
    int Table = 0;
    int Key = 0;
    std::string Before;
    std::string After;
};

struct NameEdit {
    int Table = 0;
    int Key = 0;
    std::optional<std::string> Before;
    std::optional<std::string> After;
};

// Inserted before the entry at `Key` (Key == KeyCount(): appended).
struct EntryInsert {
    int Table = 0;
    int Key = 0;
    EntryImage Entry;
};

struct EntryRemove {
    int Table = 0;
    int Key = 0;
    EntryImage Entry;  // filled in when the edit is made
};

// Inserted before the table at `Table` (Table == TableCount(): appended).
struct TableInsert {
    int Table = 0;
    TableImage Image;
};

struct TableRemove {
    int Table = 0;
    TableImage Image;  // filled in when the edit is made
};

// Entry k becomes the one that was entry From[k].
struct KeyReorder {
    int Table = 0;
    std::vector<std::uint32_t> From;
};

struct OutsideEdit {
    std::function<void()> Apply;
    std::function<void()> Revert;
    // True when the data is written with the file, so that the edit makes
    // the document differ from it.
    bool ChangesFile = false;
};

using Edit = std::variant<TextEdit, NameEdit, EntryInsert, EntryRemove, TableInsert, TableRemove,
                          KeyReorder, OutsideEdit>;

struct Change {
    std::vector<Edit> Edits;

    bool Empty() const { return Edits.empty(); }
    // What each edit makes; the other side is filled in when it is made.
    void SetText(int table, int key, std::string stored);
    void SetName(int table, int key, std::optional<std::string> name);
    void InsertEntry(int table, int key, EntryImage entry);
    void RemoveEntry(int table, int key);
    void InsertTable(int table, TableImage image);
    void RemoveTable(int table);
    void ReorderKeys(int table, std::vector<std::uint32_t> from);
    void Outside(std::function<void()> apply, std::function<void()> revert,
                 bool changesFile = false);
    // The edits of `more` after these.
    void Append(Change more);
};

// What making or taking back a change touched, as the document stands
// afterwards: what the workspace must build or count again.
struct ChangeEffect {
    std::vector<int> TextTables;   // tables whose texts changed
    std::vector<int> OrderTables;  // tables whose entries or names changed
    bool TablesChanged = false;    // tables were inserted or removed
    // The entry the first edit touched (for the window to show); the key
    // may lie past the table's end when that entry was removed.
    std::optional<EntryRef> First;
    bool Empty() const { return !First && TextTables.empty() && OrderTables.empty(); }
};

class ChangeRecord {
  public:
    // Makes the edits of `change` from the `made`-th on (the ones before it
    // were made already, both sides filled in) and keeps the change as the
    // newest step; the steps undone before are dropped. An empty change is
    // not kept. When an edit fails (std::out_of_range for an index that is
    // not there, a failure to allocate), the edits made are taken back and
    // the exception passes on; nothing is kept.
    ChangeEffect Commit(GxtDocument& doc, Change change, std::size_t made = 0);

    // Takes back the newest step made / makes again the oldest step undone;
    // an empty effect when there is none.
    ChangeEffect Undo(GxtDocument& doc);
    ChangeEffect Redo(GxtDocument& doc);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // The document was written to its file / read from it.
    void MarkSaved() { saved_ = done_; }
    // The document changed and the change could not be kept (memory ran
    // out while it was being recorded): it differs from its file until the
    // next save.
    void MarkUnrecordedChange() { saved_ = kLost; }
    bool DiffersFromFile() const;

    // A file was opened or closed: no steps, the document is the file.
    void Clear();

    std::size_t StepCount() const { return steps_.size(); }

  private:
    struct Step {
        Change Done;
        bool ChangesFile = false;
    };
    static constexpr std::size_t kLost = static_cast<std::size_t>(-1);

    std::vector<Step> steps_;
    std::size_t done_ = 0;   // steps_[0 .. done_) are made
    std::size_t saved_ = 0;  // done_ when last saved; kLost when undone past and replaced
};

}  // namespace korvat
