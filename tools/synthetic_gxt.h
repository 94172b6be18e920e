#pragma once
// Synthetic GXT files and key-name dictionaries for benchmarks: shaped like
// real translation files (many small tables, one very large one, Cyrillic
// text in file codes with "~" tokens), deterministic from a seed, and written
// with the editor's own serializer so the bytes are exactly what it writes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat::synth {

enum class Size { S, M, L };

struct Shape {
    int Tables;           // tables in the file
    int Entries;          // entries over all tables
    int BigTableEntries;  // entries of the one large table among them
    int DictionaryNames;  // names in the dictionary: every entry's and more
};

Shape ShapeOf(Size size);
const char* SizeName(Size size);  // "S", "M", "L"

inline constexpr std::uint64_t kDefaultSeed = 20240501;

// Every third entry's text holds this word (in both variants and in decoded
// form with the default font map), so a replace of it changes a known third
// of the entries.
inline constexpr std::string_view kReplaceMarker = "Korvat";
// The name of the large table.
inline constexpr std::string_view kBigTableName = "MAIN";

// The document of a synthetic file. Entry names are dictionary names, but
// the entries carry their hexadecimal names, as a freshly read file does.
GxtDocument MakeDocument(Size size, bool sixteenBit, std::uint64_t seed = kDefaultSeed);

// The index of the large table in MakeDocument's tables.
int BigTableIndex(Size size);

// Entries in unsigned hash order, as the editor keeps a table's, shown in
// that order.
void SortEntriesByHash(TTable& table);

// The bytes of a GTASA.nke (gtasa) or GTAIV.nke dictionary whose names cover
// every entry of MakeDocument(size, !gtasa, seed) and more, in shuffled order.
std::string MakeDictionary(Size size, bool gtasa, std::uint64_t seed = kDefaultSeed);

// The bytes of a dictionary listing `names` in order.
std::string DictionaryBytes(const std::vector<std::string>& names);

// File names inside a data folder.
std::string GxtFileName(Size size, bool sixteenBit);    // "sa-L.gxt", "iv-L.gxt"
std::string DictionaryFileName(Size size, bool gtasa);  // "L/GTASA.nke"

// Writes the two GXT files and the two dictionaries of `size` into `folder`
// unless they are there already.
void EnsureDataSet(const std::filesystem::path& folder, Size size,
                   std::uint64_t seed = kDefaultSeed);

}  // namespace korvat::synth
