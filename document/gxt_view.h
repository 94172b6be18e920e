#pragma once
// A GXT file read only to be looked up, never edited or written (the
// original beside a translation). An 8-bit file is seen through its image:
// the table directory, each table's key records and texts as views into the
// file's bytes, each found when asked for. A 16-bit file, whose texts must be
// narrowed, is read into a document. Either way a table, its entries (in key
// order) and their texts are exactly those ReadGxt gives for the same file.
//
// Lookups by hash need no index when a table's key records are in hash
// order, as files normally keep them; a table out of that order gets one.
//
// Errors: Read throws GxtError as ReadGxt does, with the same messages; a
// file the reader rejects is a returned outcome.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/SA_GXT.h"
#include "document/gxt_layout.h"
#include "document/translation_check.h"

namespace korvat {

class GxtViewTable {
  public:
    // The table's name as shown (TableName).
    const std::string& Name() const { return name_; }
    std::size_t KeyCount() const { return count_; }
    std::uint32_t Hash(std::size_t key) const {
        return table_ != nullptr ? table_->Keys()[key].Hash
                                 : RecordWord(key * kGxtKeyRecordSize + 4);
    }
    std::string_view Text(std::size_t key) const;
    // Entry `key`'s text as the file stores it, without finding where it
    // ends; nullopt where the text is not simply that (16-bit files, data
    // cut short): Text gives it.
    std::optional<StoredText> Stored(std::size_t key) const {
        if (table_ != nullptr || cutShort_) return std::nullopt;
        const std::size_t offset = RecordWord(key * kGxtKeyRecordSize);
        if (offset >= dataSize_) return StoredText{};
        return StoredText{data_ + offset, dataSize_ - offset};
    }

    // The entry of rank `rank` in hash order (ties in key order).
    std::size_t KeyOfRank(std::size_t rank) const { return byHash_.empty() ? rank : byHash_[rank]; }
    // The first entry in key order with the hash.
    std::optional<std::size_t> FirstKey(std::uint32_t hash) const;
    // The first rank whose entry's hash is not below `hash` (KeyCount when none is).
    std::size_t LowerRank(std::uint32_t hash) const;

    // The table as a document table (texts shared with the view).
    TTable Copy() const;

  private:
    friend class GxtView;
    void OrderByHash();
    std::uint32_t RecordWord(std::size_t at) const {
        const auto* p = reinterpret_cast<const unsigned char*>(records_ + at);
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }

    std::string name_;
    std::size_t count_ = 0;
    const TTable* table_ = nullptr;  // a 16-bit file's table as read
    // An 8-bit file's key records and text data.
    const char* records_ = nullptr;
    const char* data_ = nullptr;
    std::size_t dataSize_ = 0;
    bool cutShort_ = false;            // texts must end inside the data present
    std::shared_ptr<GxtStore> store_;  // holds the file's bytes
    std::uint32_t dataPosition_ = 0;   // of data_ in store_
    char rawName_[8] = {};
    std::int32_t offset_ = 0;
    std::vector<std::uint32_t> byHash_;  // keys by hash; empty when they are in hash order
};

class GxtView {
  public:
    GxtView() = default;
    GxtView(const GxtView&) = delete;
    GxtView& operator=(const GxtView&) = delete;
    GxtView(GxtView&&) = default;
    GxtView& operator=(GxtView&&) = default;

    // Reads the file as ReadGxt does; the view is emptied first.
    ReadOutcome Read(const std::filesystem::path& path);
    // The same from a file image, which the view takes over (a 16-bit
    // file's texts are narrowed into it); `source` names it in messages.
    ReadOutcome Parse(std::shared_ptr<std::string> image, std::string source = {});

    const std::vector<GxtViewTable>& Tables() const { return tables_; }
    // Whether the file read was a 16-bit one (GTA IV).
    bool SixteenBit() const { return document_ != nullptr; }
    // The table the file was cut short in, as Read reported it: that table
    // and the ones after it lack entries.
    std::optional<int> CutShortFrom() const { return cut_short_from_; }
    // The first table so named (TableName's bytes), nullptr when none is.
    const GxtViewTable* TableNamed(std::string_view name) const;

  private:
    ReadOutcome ParseDocument(std::shared_ptr<std::string> image, std::string source);
    ReadOutcome ParseImage(std::shared_ptr<const void> owner, std::string_view image,
                           std::string source);
    void ViewDocument();

    std::shared_ptr<GxtStore> store_;
    std::unique_ptr<GxtDocument> document_;  // a 16-bit file's
    std::vector<GxtViewTable> tables_;
    std::unordered_map<std::string, std::size_t> byName_;  // the first table of each name
    std::optional<int> cut_short_from_;
};

}  // namespace korvat
