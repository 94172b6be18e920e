#pragma once
// The bytes of a document: texts and key names, in one position space.
//
// A store is a short list of chunks laid end to end: the bytes a file was
// read into (16-bit texts narrowed in its front), dictionary images whose
// names entries use, and the blocks that edits append to. Positions are
// 32-bit; a chunk is never changed once bytes in it are referred to, and
// appends never move bytes already there, so views of a store stay valid as
// long as the store lives and keeps their chunk. Garbage (texts replaced
// since) is dropped by building a new store (see CompactStores), or, where a
// whole chunk is no longer used, by dropping that chunk where it lies: the
// others keep their positions, and the dropped positions are not used again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvat {

// How an entry's name is found: derived from its hash (HexKeyName), a name
// appended to the store (a 32-bit length, then its bytes), or a name inside
// a dictionary image, ended by its zero byte.
inline constexpr std::uint32_t kHexName = 0xFFFFFFFFu;
inline constexpr std::uint32_t kZeroEndedName = 0x80000000u;  // flag on the position

class GxtStore {
  public:
    // The largest position a store may use: names tag positions with the top bit.
    static constexpr std::size_t kCapacity = 0x7FFFFFFFu;

    // Adds bytes that stay where they are (a file image, a dictionary);
    // returns the position of their first byte. Throws GxtError past kCapacity.
    std::uint32_t AddChunk(std::shared_ptr<const std::string> bytes);
    // The same for bytes that `owner` keeps alive.
    std::uint32_t AddChunk(std::shared_ptr<const void> owner, std::string_view bytes);

    // Copies `bytes` to the end of the store; returns their position.
    std::uint32_t Append(std::string_view bytes);
    // Room for `length` bytes at the end, to be written through the pointer.
    char* AppendSpace(std::size_t length, std::uint32_t& position);
    // Ends the last chunk after its first `size` bytes, all that is referred
    // to of it (a file's buffer whose texts were rewritten in place).
    void CutLastChunk(std::size_t size);

    std::string_view Slice(std::uint32_t position, std::uint32_t length) const;
    // Whether the `length` bytes from `position` lie in one chunk the store holds.
    bool Holds(std::uint32_t position, std::size_t length) const;

    // A name appended to the store; returns its name reference.
    std::uint32_t InternName(std::string_view name);
    // The name a reference other than kHexName gives.
    std::string_view NameAt(std::uint32_t reference) const;
    // The first eight bytes of that name as a big-endian number, zero past
    // the name's end: two names' numbers compare as the names do, unless
    // they are equal.
    std::uint64_t NamePrefix(std::uint32_t reference) const;
    // Asks for that name's bytes to be brought into the cache.
    void PrefetchName(std::uint32_t reference) const;

    // The bytes the store holds, its chunks' sizes added up.
    std::size_t Size() const { return held_; }
    // The first position not yet used: positions of dropped chunks count.
    std::size_t End() const { return end_; }

    // Frees the chunks that hold none of the positions marked; the others
    // keep their bytes and positions. Nothing may refer into a freed chunk.
    class ChunksInUse;
    void DropChunksNotIn(const ChunksInUse& used);

    // The chunk that holds `position`: where it starts, what keeps its bytes
    // alive, and the bytes, so that another store can take it over whole.
    struct HeldChunk {
        std::uint32_t Start;
        std::shared_ptr<const void> Owner;
        std::string_view Bytes;
    };
    HeldChunk ChunkHolding(std::uint32_t position) const;

    // Whether the store has doubled since it was last weighed for
    // compaction: weighing costs a pass over the document, so it is done
    // only that often.
    bool GrewSinceWeighed() const { return held_ > 2 * weighedAt_ + kWeighSlack; }
    void MarkWeighed() { weighedAt_ = held_; }

  private:
    struct Chunk {
        std::uint32_t Start = 0;
        std::shared_ptr<const void> Owner;  // keeps Data alive
        const char* Data = nullptr;
        std::size_t Size = 0;
        std::size_t Room = 0;  // bytes free after Size (the block appends go to)
    };
    std::size_t ChunkIndex(std::uint32_t position) const;
    const Chunk& ChunkAt(std::uint32_t position) const { return chunks_[ChunkIndex(position)]; }
    void Reserve(std::size_t length);
    void Grow(std::size_t length);

    static constexpr std::size_t kWeighSlack = 65536;

    std::vector<Chunk> chunks_;
    std::size_t end_ = 0;
    std::size_t held_ = 0;
    std::size_t weighedAt_ = 0;
};

// The chunks of a store that hold the positions marked: the texts and names
// a document still uses.
class GxtStore::ChunksInUse {
  public:
    explicit ChunksInUse(const GxtStore& store)
        : store_(&store), used_(store.chunks_.size(), false) {}

    const GxtStore* Store() const { return store_; }
    void Mark(std::uint32_t position) {
        // Texts that follow each other mostly lie in one chunk.
        if (position - lastStart_ < lastSize_) return;
        const std::size_t index = store_->ChunkIndex(position);
        used_[index] = true;
        lastStart_ = store_->chunks_[index].Start;
        lastSize_ = store_->chunks_[index].Size;
    }
    bool Used(std::size_t chunk) const { return used_[chunk]; }

  private:
    const GxtStore* store_;
    std::vector<bool> used_;  // by chunk
    std::uint32_t lastStart_ = 0;
    std::size_t lastSize_ = 0;  // of the chunk last marked; none at first
};

}  // namespace korvat
