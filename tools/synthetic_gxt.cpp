// Synthetic GXT files: the shapes, the text and name generators, and the
// data-set files written through the editor's serializer.

#include "tools/synthetic_gxt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "document/CRC32u.h"
#include "transcoding/fixed_transcoding.h"

namespace korvat::synth {
namespace {

// A generator whose output is fixed by the seed on every platform: the
// standard distributions are not, so only the raw engine is used.
class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // Uniform in [0, bound).
    std::uint32_t Below(std::uint32_t bound) {
        // Each call takes one engine step, so the number and order of calls decide everything
        // drawn later. `bound` must not be 0, as the remainder would be undefined.
        return static_cast<std::uint32_t>(engine_() % bound);
    }
    // The top 53 bits scaled by 2^-53 give a value in [0, 1). It cannot reach 1.0, which
    // TextLength needs to keep its logarithm away from zero.
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

constexpr int kMaxTextLength = 400;
constexpr double kMeanTextLength = 58;  // about 60 with tokens and markers

constexpr std::string_view kTokens[] = {
    "~r~", "~w~", "~n~", "~y~", "~g~", "~h~", "~k~~PED_FIREWEAPON~", "~k~~VEHICLE_ENTER_EXIT~",
    "~1~"};

// A name of at most 7 characters from the SA name alphabet, unique per index.
std::string KeyNameOf(int index) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name = "K00000";
    // Base-36 digits, written from the right into places 5 to 1 so that the K stays: index 37
    // gives "K00011". Names are distinct for 36^5 indices, far more than the largest dictionary
    // here (200,000) takes.
    for (int pos = 5; pos > 0 && index > 0; --pos, index /= 36) name[pos] = kDigits[index % 36];
    return name;
}

// A Cyrillic letter in file codes: the glyph slots above ASCII for GTA SA
// fonts, the fixed encoding of a Windows-1251 letter for GTA IV.
char CyrillicCode(Random& random, bool sixteenBit) {
    if (!sixteenBit) return static_cast<char>(0x80 + random.Below(48));
    static const ByteTable& encode = FixedEncodeTable();
    return static_cast<char>(encode[0xC0 + random.Below(64)]);
}

int TextLength(Random& random) {
    // Inverse of the exponential distribution: a draw of 0.5 gives 58 * 0.693, cut to 40, a draw
    // of 0 gives an empty text, and the cap holds back the long tail.
    const double length = -kMeanTextLength * std::log(1.0 - random.Unit());
    return std::min(kMaxTextLength, static_cast<int>(length));
}

std::string MakeText(Random& random, bool sixteenBit, bool withMarker) {
    const int length = TextLength(random);
    std::string text;
    text.reserve(static_cast<std::size_t>(length) + kReplaceMarker.size() + 1);
    // The last word or token may run past `length`. Words use codes from 0x80 up and no token
    // contains the marker, so it appears only where withMarker asks for it.
    while (static_cast<int>(text.size()) < length) {
        if (!text.empty()) text += ' ';
        if (random.Below(10) == 0) {
            text += kTokens[random.Below(std::size(kTokens))];
            continue;
        }
        const int letters = 2 + static_cast<int>(random.Below(9));
        for (int i = 0; i < letters; ++i) text += CyrillicCode(random, sixteenBit);
    }
    // Leaves room for a space and the marker: 400 - 6 - 1 = 393, so a marked text has at most 400
    // bytes. The marker is added after the cut so that it stays whole.
    text.resize(std::min<std::size_t>(text.size(), kMaxTextLength - kReplaceMarker.size() - 1));
    if (withMarker) {
        text += ' ';
        text += kReplaceMarker;
    }
    return text;
}

// Entries per table: the large table, and the rest spread unevenly over the
// others (some of them empty), summing exactly to the shape's total.
std::vector<int> TableSizes(const Shape& shape, int bigIndex, Random& random) {
    const int others = shape.Tables - 1;
    const int rest = shape.Entries - shape.BigTableEntries;
    // The last element is a spare until the rotate below. For size S, 1,000 entries over 19 tables
    // are 52 each, and the first 12 take one more. Needs at least two tables, or the division is
    // by zero.
    std::vector<int> sizes(static_cast<std::size_t>(shape.Tables), rest / others);
    for (int i = 0; i < rest % others; ++i) ++sizes[static_cast<std::size_t>(i)];
    for (int i = 0; i + 1 < others; i += 2) {
        const int base =
            std::min(sizes[static_cast<std::size_t>(i)], sizes[static_cast<std::size_t>(i) + 1]);
        // The shift lies in [-base, base], so neither table of the pair drops below zero and their
        // sum stays the same: 53 and 53 may become 0 and 106.
        const int shift =
            static_cast<int>(random.Below(static_cast<std::uint32_t>(2 * base + 1))) - base;
        sizes[static_cast<std::size_t>(i)] += shift;
        sizes[static_cast<std::size_t>(i) + 1] -= shift;
    }
    // Moves the spare from the end to bigIndex and the tables from there on one place up; its size
    // is then overwritten.
    std::rotate(sizes.begin() + bigIndex, sizes.end() - 1, sizes.end());
    sizes[static_cast<std::size_t>(bigIndex)] = shape.BigTableEntries;
    return sizes;
}

std::string TableNameOf(int index, int bigIndex) {
    if (index == bigIndex) return std::string(kBigTableName);
    std::string digits = std::to_string(index);
    // Every seventh name uses all 8 bytes, as long names in real files do.
    if (index % 7 == 3)
        return "MIS" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
    return "T" + digits;
}

// The bytes go to a ".part" file that is renamed at the end, so an interrupted write leaves
// nothing under the final name, which EnsureDataSet would take as done.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

Shape ShapeOf(Size size) {
    switch (size) {
        case Size::S:
            return {20, 1'500, 500, 2'000};
        case Size::M:
            return {200, 15'000, 5'000, 20'000};
        case Size::L:
            break;
    }
    return {2'000, 150'000, 50'000, 200'000};
}

const char* SizeName(Size size) {
    switch (size) {
        case Size::S:
            return "S";
        case Size::M:
            return "M";
        case Size::L:
            break;
    }
    return "L";
}

int BigTableIndex(Size size) { return ShapeOf(size).Tables / 3; }

GxtDocument MakeDocument(Size size, bool sixteenBit, std::uint64_t seed) {
    const Shape shape = ShapeOf(size);
    const int bigIndex = BigTableIndex(size);
    // Gives the two variants of one seed different streams: seed 5 becomes 10 or 11.
    Random random(seed * 2 + (sixteenBit ? 1 : 0));
    const std::vector<int> sizes = TableSizes(shape, bigIndex, random);

    GxtDocument doc;
    doc.GxtVersion = sixteenBit ? kGxtVersionIV : kGxtVersionSA;
    doc.Tables.resize(sizes.size());
    // Runs on through the tables without a reset, so names are unique over the whole file. Of the
    // 1,500 entries of size S, the 500 whose number divides by 3 get the marker.
    int entry = 0;
    for (std::size_t t = 0; t < sizes.size(); ++t) {
        TTable& table = doc.Tables[t];
        TableNameOf(static_cast<int>(t), bigIndex).copy(table.Name, sizeof table.Name);
        for (int k = 0; k < sizes[t]; ++k, ++entry)
            table.AddKey(KeyHash(KeyNameOf(entry), !sixteenBit),
                         MakeText(random, sixteenBit, entry % 3 == 0));
        SortEntriesByHash(table);
    }
    return doc;
}

void SortEntriesByHash(TTable& table) {
    const std::vector<TGxtKey>& keys = table.Keys();
    std::vector<std::size_t> byHash(keys.size());
    std::iota(byHash.begin(), byHash.end(), 0);
    // Sorts positions, not keys, so `keys` stays unchanged during the comparisons: hashes 30, 10,
    // 20 give 1, 2, 0, the old positions in their new order. Entries with equal hashes may end in
    // either order.
    std::sort(byHash.begin(), byHash.end(),
              [&](std::size_t a, std::size_t b) { return keys[a].Hash < keys[b].Hash; });
    table.ReorderKeys(byHash);
    table.ResetOrder();
}

std::string MakeDictionary(Size size, bool gtasa, std::uint64_t seed) {
    const Shape shape = ShapeOf(size);
    std::vector<int> indices(static_cast<std::size_t>(shape.DictionaryNames));
    std::iota(indices.begin(), indices.end(), 0);
    Random random(seed ^ 0x6b65796e616d6573ULL);
    // Fisher-Yates shuffle: the seed changes the order alone. The names are numbered from 0, as in
    // MakeDocument, so they cover its entries while DictionaryNames is at least Entries.
    for (std::size_t i = indices.size(); i > 1; --i)
        std::swap(indices[i - 1], indices[random.Below(static_cast<std::uint32_t>(i))]);
    (void)gtasa;  // the names suit both rules; the hash comes from the editor

    std::vector<std::string> names;
    names.reserve(indices.size());
    for (const int index : indices) names.push_back(KeyNameOf(index));
    return DictionaryBytes(names);
}

std::string DictionaryBytes(const std::vector<std::string>& names) {
    std::string bytes(4, '\0');
    for (const std::string& name : names) {
        bytes += name;
        bytes += '\0';
    }
    // The offset just after the last name, stored low byte first and taken before the four closing
    // zeros are added. A single "K00000" gives 4 + 7 = 11 and a file of 15 bytes.
    const auto end = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(end >> (8 * i));
    bytes.append(4, '\0');
    return bytes;
}

std::string GxtFileName(Size size, bool sixteenBit) {
    return std::string(sixteenBit ? "iv-" : "sa-") + SizeName(size) + ".gxt";
}

std::string DictionaryFileName(Size size, bool gtasa) {
    return std::string(SizeName(size)) + (gtasa ? "/GTASA.nke" : "/GTAIV.nke");
}

// Each file is checked by itself, so a missing one is made alone; those already there stay, even
// when `seed` differs.
void EnsureDataSet(const std::filesystem::path& folder, Size size, std::uint64_t seed) {
    for (const bool sixteenBit : {false, true}) {
        const auto gxt = folder / GxtFileName(size, sixteenBit);
        if (!std::filesystem::exists(gxt)) {
            GxtDocument doc = MakeDocument(size, sixteenBit, seed);
            WriteFile(gxt, SerializeGxt(doc));
        }
        const auto dictionary = folder / DictionaryFileName(size, !sixteenBit);
        if (!std::filesystem::exists(dictionary))
            WriteFile(dictionary, MakeDictionary(size, !sixteenBit, seed));
    }
}

}  // namespace korvat::synth
