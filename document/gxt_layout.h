#pragma once
// Where a GXT image keeps its parts: the header, the table directory and, for
// each table in turn, its key records and its text data. The reader builds a
// document from them; the original beside a translation is read straight
// from them, without a document.
//
// Tables are found by scanning for their tags, as the format's readers have
// always done; the offsets stored in the directory are never used. Sound
// choices for damaged files, all kept inside the data:
// - a directory whose length is not a multiple of 12 yields one table per
//   whole record; the remainder is ignored;
// - key records or text data cut short end the walk: the spans say so, and
//   hold the whole key records, or the text data, present.
//
// Errors: the walk throws GxtError ("Read beyond end of file", followed by
// ": " and the source when one is named) when the data ends while a header,
// size or tag is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvat {

inline constexpr std::size_t kGxtKeyRecordSize = 8;  // text offset, then hash

// A table's key records.
struct GxtKeySpan {
    std::size_t At = 0;     // first record
    std::size_t Count = 0;  // whole records present
    bool CutShort = false;  // the records end before their size says: no text data follows
};

// A table's text data.
struct GxtDataSpan {
    std::size_t At = 0;
    std::size_t Size = 0;   // bytes present
    bool CutShort = false;  // the data ends before its size says
};

class GxtLayout {
  public:
    // `bytes` must outlive the layout; `source` names it in messages.
    explicit GxtLayout(std::string_view bytes, std::string source = {})
        : bytes_(bytes), source_(std::move(source)) {}

    std::string_view Bytes() const { return bytes_; }

    // The version word at the start.
    std::uint32_t Header() const { return Word(0); }
    // Whether "TABL" follows the version word.
    bool HasTableTag() const;

    // Finds the directory and returns how many records it holds; the walk of
    // the tables starts after it. Throws when the count could not be a file's
    // (a document of that many tables would cost many times the file).
    std::size_t ReadDirectory();
    // Directory record `i`: the table's 8-byte name, then its offset.
    std::string_view TableName(std::size_t i) const;
    std::uint32_t TableOffset(std::size_t i) const;

    // The next table's key records, then (unless they were cut short) its
    // text data.
    GxtKeySpan NextKeys();
    GxtDataSpan NextData();

    // Little-endian 32-bit word at `at`, which the caller knows to be inside.
    std::uint32_t LittleEndian(std::size_t at) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }

    [[noreturn]] void Throw(std::string message) const;

  private:
    [[noreturn]] void ThrowBeyondEnd() const { Throw("Read beyond end of file"); }
    std::uint32_t Word(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) ThrowBeyondEnd();
        return LittleEndian(at);
    }
    // Position of the first `tag` at or after `from`.
    std::size_t Scan(std::size_t from, std::string_view tag) const;
    // The section after the next `tag` and its size word, as much of it as
    // the file holds; the walk goes on after it.
    GxtDataSpan NextSection(std::string_view tag);
    std::size_t Remaining(std::size_t at) const { return bytes_.size() - at; }

    std::string_view bytes_;
    std::string source_;
    std::size_t position_ = 0;  // where the walk goes on
};

}  // namespace korvat
