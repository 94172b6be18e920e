#pragma once
// The sample to try the editor on, written beside the program when it is
// built: a small GTA SA file of Russian texts stored through a font map, the
// FONTS.fmp of that map and a GTASA.nke that names every key.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "transcoding/font_map.h"

namespace korvat::sample {

inline constexpr const char* kSampleGxtName = "sample.gxt";

struct SamplePhrase {
    const char* Table;
    const char* Key;   // key name, GTA SA rule
    const char* Text;  // UTF-8, as the translator means it
};

// Every entry of the sample, table by table in file order.
const std::vector<SamplePhrase>& SamplePhrases();

// The map of the sample's font: the 48 glyph slots above ASCII hold the
// Cyrillic letters that have no Latin twin (Б, Г, ..., б, в, ...); the
// letters that look like Latin ones (А, В, Е, ..., а, е, о, ...) are drawn by
// the Latin glyphs, through the fall-back, as Russian fonts of the game do.
std::array<unsigned char, kFontSlots> SampleFontSlots();

struct SampleFile {
    std::string Name;  // within the program's folder
    std::string Bytes;
};
// sample.gxt, FONTS.fmp and GTASA.nke.
std::vector<SampleFile> SampleFiles();

// Writes each file of the sample into `folder` unless it is there already, so
// that a rebuild keeps what the user changed (names learnt, font map edited).
void WriteSampleFiles(const std::filesystem::path& folder);

}  // namespace korvat::sample
