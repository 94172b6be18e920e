#pragma once
// The GXT document: one open file's tables and entries, and the operations on
// the whole document (empty, read, write, sort the display order by name).
//
// Layout. The document's bytes live in one store (document/gxt_store.h),
// shared by all its tables: the texts as read (views into the file's bytes,
// or, for 16-bit files, the texts narrowed once, in the file's own buffer),
// the names given to entries and the dictionaries they came from. An entry
// is a 16-byte record: its hash, where its text lies in the store and how
// its name is found.
// Entries whose texts share bytes in the file share them in the store. An
// edit appends the new text to the store; the writer, and the commands that
// change many texts, build a new compact store once the replaced texts
// outweigh the live ones.
//
// Reaching the fields:
// - TGxtKey::Hash is a member; TTable::Key(k) gives entry k's Text() (a view
//   of file codes, valid while the store it lies in lives: appends never
//   move it, and a compaction gives the table a new store, leaving the old
//   one to whoever still holds it) and Name(); SetText / SetName /
//   SetHexName change them; AddKey appends an entry.
// - TTable::Name (8 bytes as stored) and Offset (the directory offset: as
//   read, then as the writer last laid it out) are members; Keys() (the entry
//   records, key order) and Order() (row r shows Keys()[Order()[r]]) change
//   only through operations that keep Order() a permutation of the entries.
// - The counts are sizes: TTable::KeyCount(), GxtDocument::TableCount().
// - The writer's layout (KeySize, DataSize, PadCount, each entry's Offset)
//   is worked out when a file is written; LayOutTable gives it.
//
// Text holds single-byte strings exactly as the file stores them (file
// codes), one byte a character, also for 16-bit files. Nothing here converts
// text for the screen.
//
// Errors: ReadGxt and WriteGxt throw GxtError (base/errors.h) for I/O
// failures; a file the reader rejects is a returned outcome.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "document/gxt_store.h"

namespace korvat {

inline constexpr std::uint32_t kGxtVersionSA = 0x00080004;  // 8-bit texts
inline constexpr std::uint32_t kGxtVersionIV = 0x00100004;  // 16-bit texts

// Upper-case hexadecimal, no leading zeros, at least two digits.
std::string HexKeyName(std::uint32_t hash);

struct TGxtKey {
    std::uint32_t Hash = 0;       // key hash of the entry's name: its identity
    std::uint32_t TextStart = 0;  // the text in the store: file codes, never 0x00
    std::uint32_t TextLength = 0;
    std::uint32_t NameRef = kHexName;  // see gxt_store.h
};
static_assert(sizeof(TGxtKey) == 16);

struct TTable;

// One entry seen through its table.
class KeyView {
  public:
    KeyView(const TTable& table, std::size_t key) : table_(&table), key_(key) {}
    std::uint32_t Hash() const;
    std::string_view Text() const;
    // Display name: HexKeyName(Hash) or a key name.
    std::string Name() const;
    // The name without a copy; `hex` holds a derived one.
    std::string_view NameView(char (&hex)[8]) const;

  private:
    const TTable* table_;
    std::size_t key_;
};

struct TTable {
    char Name[8] = {};  // exactly as stored; shown up to the first zero byte
    std::int32_t Offset = 0;

    // The entries in key order, and the display order: row r shows entry
    // Keys()[Order()[r]]. Order() is always a permutation of the entries'
    // indices, so every row shows an entry and every entry has a row; the
    // operations below keep it so.
    const std::vector<TGxtKey>& Keys() const { return keys_; }
    const std::vector<std::int32_t>& Order() const { return order_; }
    std::int32_t KeyCount() const { return static_cast<std::int32_t>(keys_.size()); }
    KeyView Key(std::size_t key) const { return KeyView(*this, key); }

    void SetText(std::size_t key, std::string_view text);
    // Entry `key` shows the same bytes as entry `from` (no copy).
    void ShareText(std::size_t key, std::size_t from) {
        keys_.at(key).TextStart = keys_.at(from).TextStart;
        keys_[key].TextLength = keys_[from].TextLength;
    }
    void SetName(std::size_t key, std::string_view name);
    void SetHexName(std::size_t key) { keys_.at(key).NameRef = kHexName; }

    // Appends an entry, shown in a new last row; an empty name is the
    // hexadecimal one.
    void AddKey(std::uint32_t hash, std::string_view text, std::string_view name = {});
    // Inserts an entry before entry `at` (at == KeyCount(): appends it),
    // shown in a new last row; the other rows go on showing their entries.
    // Throws std::out_of_range past the end.
    void InsertKey(std::size_t at, std::uint32_t hash, std::string_view text,
                   std::string_view name = {});
    // Replaces the entries by `count` blank ones (hash 0, no text, the
    // hexadecimal name), shown in key order.
    void ResetKeys(std::size_t count);
    // Removes an entry and its row; the other rows keep their order.
    void RemoveKey(std::size_t key);
    // Moves the entries: entry k becomes the one that was entry from[k]; each
    // row goes on showing its entry. Throws std::invalid_argument unless
    // `from` names every entry once.
    void ReorderKeys(const std::vector<std::size_t>& from);
    // Throws std::invalid_argument unless `order` is a permutation of the
    // entries' indices.
    void SetOrder(std::vector<std::int32_t> order);
    // The display order becomes the key order.
    void ResetOrder();
    // The entries' records, to be changed in place but not in number: the
    // reader, the compaction, the naming of entries and the import place
    // texts and names through them. A position placed there must lie in the
    // table's store.
    std::span<TGxtKey> KeyRecords() { return keys_; }

    const std::shared_ptr<GxtStore>& Store() const { return store_; }
    void UseStore(std::shared_ptr<GxtStore> store) { store_ = std::move(store); }
    GxtStore& WritableStore();

  private:
    std::vector<TGxtKey> keys_;
    std::vector<std::int32_t> order_;
    // Shared by every table of a document; copies of a table or a document
    // share it too, which is safe since a store only grows.
    std::shared_ptr<GxtStore> store_;
};

// Whether `order` is a permutation of 0 .. keys - 1.
bool IsPermutationOf(const std::vector<std::int32_t>& order, std::size_t keys);

struct GxtDocument {
    std::vector<TTable> Tables;
    std::uint32_t GxtVersion = kGxtVersionSA;
    bool GxtReadOk = true;

    std::int32_t TableCount() const { return static_cast<std::int32_t>(Tables.size()); }
};

// Gives every table of the document one new store holding only the texts and
// names in use (texts shared before stay shared).
void CompactStores(GxtDocument& doc);
// The same when the bytes no longer in use outweigh those in use.
void CompactStoresIfWasteful(GxtDocument& doc);
// The store all tables share (made one first where they do not).
GxtStore& SharedStore(GxtDocument& doc);

// A table's name as shown: its bytes up to the first zero byte, at most 8.
std::string TableName(const TTable& table);

bool IsSixteenBit(const GxtDocument& doc);

// Empties the document; keeps GxtVersion; sets GxtReadOk.
void ClearGxt(GxtDocument& doc);

// Sorts the display order of every table (or of one) by Name, giving exactly
// the order of the exchange sort that defines it.
void SortKeysByName(GxtDocument& doc);
void SortTableByName(TTable& table);

// The reader's rejection messages (UTF-8).
extern const char* const kBadHeaderMessage;
extern const char* const kNoTablMessage;

struct ReadOutcome {
    bool Accepted = false;      // same as doc.GxtReadOk afterwards
    std::string RejectMessage;  // the message to show when rejected
    // Set when the key records or text data of a table were cut short: the
    // index of that table. The tables before it are complete.
    std::optional<int> TruncatedTable;
};

struct ReadObserver {
    // Called as soon as a 16-bit header word is recognised (before the "TABL"
    // check), so that the window switches GTA SA mode off.
    std::function<void()> OnSixteenBitHeader;
};

// Parses GXT bytes into `doc` (emptied first). Throws GxtError when the data
// ends while a header, size or tag is read; `doc` then holds what was read.
ReadOutcome ParseGxt(GxtDocument& doc, std::string_view bytes, const ReadObserver& observer = {});

// Parses a file image read before, which the document's store takes over
// (8-bit texts stay views into it, 16-bit texts are narrowed into it);
// `source` names the file in messages, as ReadGxt names it.
ReadOutcome ParseGxtImage(GxtDocument& doc, std::shared_ptr<std::string> image, std::string source,
                          const ReadObserver& observer = {});

// Reads the file in one go and parses it. Throws GxtError on I/O failure.
ReadOutcome ReadGxt(GxtDocument& doc, const std::filesystem::path& path,
                    const ReadObserver& observer = {});

// What the writer lays out for one table: sizes, the padding of its text
// data and each entry's text offset.
struct TableLayout {
    std::uint32_t KeySize = 0;
    std::uint32_t DataSize = 0;
    std::uint32_t PadCount = 0;
    std::vector<std::uint32_t> Offsets;  // per entry, in key order
};
TableLayout LayOutTable(const GxtDocument& doc, std::size_t table);

// A text as a 16-bit file stores it: each byte widened, then the terminator.
std::string WideText(std::string_view text);

// Recomputes the tables' offsets (they stay in the document) and returns
// the file's bytes.
std::string SerializeGxt(GxtDocument& doc);

// The backup path: the extension replaced by ".bak", or ".bak" appended.
std::filesystem::path BackupPath(const std::filesystem::path& path);

// Writes the document with a safe save; with `backup` the old file becomes the
// ".bak" copy. Throws GxtError ("Unable to create backup file." or an I/O
// error); the target and its ".bak" are then as they were.
void WriteGxt(GxtDocument& doc, const std::filesystem::path& path, bool backup);

}  // namespace korvat
