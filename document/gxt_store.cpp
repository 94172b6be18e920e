/*
 * Keeps a document's bytes as a list of chunks under one run of 32-bit positions. AddChunk takes
 * in whole buffers without copying them, while Append and InternName copy into blocks that Reserve
 * allocates. Slice, Holds and NameAt lead back from a position to its bytes through ChunkIndex,
 * which relies on chunks_ being ordered by Start.
 */
#include "document/gxt_store.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"

namespace korvat {
namespace {

// Appends go to blocks of at least this size, doubling up to the largest.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = std::size_t{1} << 24;

// Copied out rather than read through a cast, since names are packed without padding and a length
// may lie at an unaligned address.
std::uint32_t ReadLength(const char* at) {
    std::uint32_t length;
    std::memcpy(&length, at, sizeof length);
    return length;
}

}  // namespace

void GxtStore::Grow(std::size_t length) {
    if (length > kCapacity - end_) throw GxtError("The document does not fit in memory");
}

std::uint32_t GxtStore::AddChunk(std::shared_ptr<const std::string> bytes) {
    // Taken before the pointer is moved from; the string itself stays where it is, so the view
    // holds.
    const std::string_view view = *bytes;
    return AddChunk(std::shared_ptr<const void>(std::move(bytes)), view);
}

std::uint32_t GxtStore::AddChunk(std::shared_ptr<const void> owner, std::string_view bytes) {
    Grow(bytes.size());
    if (!chunks_.empty()) chunks_.back().Room = 0;  // appends go after the new chunk
    Chunk chunk;
    chunk.Start = static_cast<std::uint32_t>(end_);
    chunk.Data = bytes.data();
    chunk.Size = bytes.size();
    chunk.Owner = std::move(owner);
    chunks_.push_back(std::move(chunk));
    end_ += chunks_.back().Size;
    return chunks_.back().Start;
}

void GxtStore::Reserve(std::size_t length) {
    if (!chunks_.empty() && chunks_.back().Room >= length) return;
    Grow(length);
    if (!chunks_.empty()) chunks_.back().Room = 0;
    // A new block is twice the last chunk's size within the two limits: after a chunk of 3000
    // bytes it has 6000, after one of 100 it has 4096. A longer request gets a block of its own
    // length.
    std::size_t size = kFirstBlock;
    if (!chunks_.empty()) size = std::clamp(chunks_.back().Size * 2, kFirstBlock, kLargestBlock);
    size = std::max(size, length);
    std::shared_ptr<char[]> block(new char[size]);
    Chunk chunk;
    chunk.Start = static_cast<std::uint32_t>(end_);
    chunk.Data = block.get();
    chunk.Room = size;
    chunk.Owner = std::move(block);
    chunks_.push_back(std::move(chunk));
}

char* GxtStore::AppendSpace(std::size_t length, std::uint32_t& position) {
    Reserve(length);
    Chunk& chunk = chunks_.back();
    position = static_cast<std::uint32_t>(end_);
    char* at = const_cast<char*>(chunk.Data) + chunk.Size;
    chunk.Size += length;
    chunk.Room -= length;
    end_ += length;
    return at;
}

void GxtStore::CutLastChunk(std::size_t size) {
    Chunk& chunk = chunks_.back();
    chunk.Size = std::min(chunk.Size, size);
    // Moving end_ back lets the next chunk start right after the kept bytes: a chunk at 0 cut from
    // 1000 to 400 bytes is followed by one at 400.
    end_ = chunk.Start + chunk.Size;
}

std::uint32_t GxtStore::Append(std::string_view bytes) {
    std::uint32_t position = static_cast<std::uint32_t>(end_);
    if (bytes.empty()) return position;
    // The bytes may lie in this store: they stay where they are while the
    // copy is made, since appends never move what is there.
    std::memcpy(AppendSpace(bytes.size(), position), bytes.data(), bytes.size());
    return position;
}

std::size_t GxtStore::ChunkIndex(std::uint32_t position) const {
    const auto after =
        std::upper_bound(chunks_.begin(), chunks_.end(), position,
                         [](std::uint32_t p, const Chunk& c) { return p < c.Start; });
    // The chunk before the first one that starts past the position: with starts 0, 100 and 500,
    // position 100 gives index 1. The store must have a chunk, or the subtraction wraps.
    return static_cast<std::size_t>(after - chunks_.begin()) - 1;
}

std::string_view GxtStore::Slice(std::uint32_t position, std::uint32_t length) const {
    if (length == 0) return {};
    const Chunk& chunk = ChunkAt(position);
    return {chunk.Data + (position - chunk.Start), length};
}

bool GxtStore::Holds(std::uint32_t position, std::size_t length) const {
    if (chunks_.empty() || position < chunks_.front().Start) return false;
    const Chunk& chunk = ChunkAt(position);
    const std::size_t into = position - chunk.Start;
    // The first test guards the subtraction in the second, which would wrap for a position past
    // the chunk's end.
    return into <= chunk.Size && length <= chunk.Size - into;
}

// The plain position is the reference, its top bit clear. "AB" takes six bytes, four for the
// length and two for the text.
std::uint32_t GxtStore::InternName(std::string_view name) {
    const auto length = static_cast<std::uint32_t>(name.size());
    std::uint32_t position = 0;
    char* at = AppendSpace(sizeof length + name.size(), position);
    std::memcpy(at, &length, sizeof length);
    if (!name.empty()) std::memcpy(at + sizeof length, name.data(), name.size());
    return position;
}

std::string_view GxtStore::NameAt(std::uint32_t reference) const {
    const std::uint32_t position = reference & ~kZeroEndedName;
    const Chunk& chunk = ChunkAt(position);
    const char* at = chunk.Data + (position - chunk.Start);
    if ((reference & kZeroEndedName) == 0) return {at + sizeof(std::uint32_t), ReadLength(at)};
    const std::size_t left = chunk.Size - (position - chunk.Start);
    const void* zero = std::memchr(at, 0, left);
    return {at,
            zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - at) : left};
}

}  // namespace korvat
