#pragma once
// Every fuzz target of the program: one entry function per parser of outside
// input, plus property targets. The same table drives the libFuzzer binaries
// (one per entry) and the unit test that replays the committed corpora.
//
// An entry takes one input, runs the code under test on it and throws
// PropertyViolation (fuzz_check.h) when a property fails. Errors that the
// program reports to the user (GxtError) are normal outcomes and caught.

#include <string_view>

namespace korvat::fuzz {

void GxtReaderTarget(std::string_view data);
void GxtRoundTripTarget(std::string_view data);
void DictionaryTarget(std::string_view data);
void FontMapTarget(std::string_view data);
void ImportLinesTarget(std::string_view data);
void DtfReaderTarget(std::string_view data);
void IniFileTarget(std::string_view data);
void ReadAllocationTarget(std::string_view data);
void PoImportTarget(std::string_view data);
void ProjectFileTarget(std::string_view data);
void GlossaryCsvTarget(std::string_view data);

struct FuzzTarget {
    const char* name;  // also the folder of its corpus: fuzz/corpus/<name>/
    void (*run)(std::string_view data);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"gxt_reader", GxtReaderTarget},     {"gxt_roundtrip", GxtRoundTripTarget},
    {"dictionary", DictionaryTarget},    {"font_map", FontMapTarget},
    {"import_lines", ImportLinesTarget}, {"dtf_reader", DtfReaderTarget},
    {"ini_file", IniFileTarget},         {"read_allocation", ReadAllocationTarget},
    {"po_import", PoImportTarget},       {"project_file", ProjectFileTarget},
    {"glossary_csv", GlossaryCsvTarget},
};

}  // namespace korvat::fuzz
