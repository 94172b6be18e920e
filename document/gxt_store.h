#pragma once
// The bytes of a document: texts and key names, in one position space.
//
// A store is a short list of chunks laid end to end: the bytes a file was
// read into (16-bit texts narrowed in its front), dictionary images whose
// names entries use, and the blocks that edits append to. Positions are
// 32-bit; a chunk is never changed once bytes in it are referred to, and a
// store only grows: appends never move bytes already there and no chunk is
// dropped, so views of a store stay valid as long as the store lives.
// Garbage (texts replaced since) is dropped by building a new store (see
// CompactStores), which leaves the old one to whoever still holds it.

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

    // The bytes the store holds, its chunks' sizes added up.
    std::size_t Size() const { return end_; }

    // Whether the store has doubled since it was last weighed for
    // compaction: weighing costs a pass over the document, so it is done
    // only that often.
    bool GrewSinceWeighed() const { return end_ > 2 * weighedAt_ + kWeighSlack; }
    void MarkWeighed() { weighedAt_ = end_; }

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
    std::size_t end_ = 0;  // the first position not yet used
    std::size_t weighedAt_ = 0;
};

}  // namespace korvat
