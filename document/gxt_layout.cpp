#include "document/gxt_layout.h"

#include "base/errors.h"
#include "document/SA_GXT.h"

namespace korvat {
namespace {

constexpr std::size_t kDirectoryStart = 12;
constexpr std::size_t kRecordSize = 12;

// A directory may not make the tables cost more than this many times the
// file, plus a megabyte: a file lists at most one table per 36 bytes of its
// own (record, name, tags and sizes), so only a damaged directory is refused.
constexpr std::size_t kTablesPerFileByte = 3;
constexpr std::size_t kTablesAllowance = std::size_t{1} << 20;

}  // namespace

void GxtLayout::Throw(std::string message) const {
    if (!source_.empty()) message += ": " + source_;
    throw GxtError(message);
}

std::size_t GxtLayout::Scan(std::size_t from, std::string_view tag) const {
    const std::size_t found = from <= bytes_.size() ? bytes_.find(tag, from) : bytes_.npos;
    if (found == bytes_.npos) ThrowBeyondEnd();
    return found;
}

bool GxtLayout::HasTableTag() const {
    Word(4);
    return bytes_.substr(4, 4) == "TABL";
}

std::size_t GxtLayout::ReadDirectory() {
    const std::size_t firstKey = Scan(Word(8), "TKEY");
    // The header checks rule out a key tag inside the first 12 bytes; a
    // negative directory length would simply mean no tables.
    const std::size_t length = firstKey >= kDirectoryStart ? firstKey - kDirectoryStart : 0;
    const std::size_t count = length / kRecordSize;
    if (count * sizeof(TTable) > kTablesPerFileByte * bytes_.size() + kTablesAllowance)
        Throw("The table directory is damaged: it lists " + std::to_string(count) + " tables");
    // The tables are read from where the directory ends, which lies 12 bytes
    // before the first key tag: the first scan passes the last record again.
    position_ = length;
    return count;
}

std::string_view GxtLayout::TableName(std::size_t i) const {
    return bytes_.substr(kDirectoryStart + i * kRecordSize, 8);
}

std::uint32_t GxtLayout::TableOffset(std::size_t i) const {
    return LittleEndian(kDirectoryStart + i * kRecordSize + 8);
}

GxtDataSpan GxtLayout::NextSection(std::string_view tag) {
    const std::size_t tagAt = Scan(position_, tag);
    const std::uint32_t size = Word(tagAt + 4);
    GxtDataSpan section;
    section.At = tagAt + 8;
    section.CutShort = size > Remaining(section.At);
    section.Size = section.CutShort ? Remaining(section.At) : size;
    position_ = section.At + section.Size;
    return section;
}

GxtKeySpan GxtLayout::NextKeys() {
    const GxtDataSpan section = NextSection("TKEY");
    return GxtKeySpan{section.At, section.Size / kGxtKeyRecordSize, section.CutShort};
}

GxtDataSpan GxtLayout::NextData() { return NextSection("TDAT"); }

}  // namespace korvat
