// The document operations on the synthetic files: read, write, key names,
// text export and import, and Find String, each beside its baseline.

#include <numeric>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "document/text_search.h"
#include "filesystem/file_io.h"
#include "heap_counter.h"
#include "interchange/import_files.h"
#include "interchange/text_exchange.h"

namespace korvat::bench {
namespace {

const char* VariantName(bool sixteenBit) { return sixteenBit ? "16-bit" : "8-bit"; }

// Decoding on, in the mode that the file's variant implies (the default map
// in GTA SA mode).
TextSettings DecodingOn(bool sixteenBit) {
    static const FontMapTable defaultMap;
    return TextSettings{true, !sixteenBit, &defaultMap};
}

double FileBytes(const std::filesystem::path& path) {
    return static_cast<double>(std::filesystem::file_size(path));
}

GxtDocument ReadDocument(const std::filesystem::path& path) {
    GxtDocument doc;
    ReadGxt(doc, path);
    return doc;
}

// The heap that an open document holds, as a multiple of its file's size.
double MemoryPerFileByte(const std::filesystem::path& path) {
    const std::int64_t before = LiveHeapBytes();
    if (before < 0) return 0;
    GxtDocument doc;
    ReadGxt(doc, path);
    return static_cast<double>(LiveHeapBytes() - before) / FileBytes(path);
}

void ReadBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    std::string image;
    GxtDocument doc;
    MeasurePaired(
        state, FileBytes(path),
        [&] {
            image.clear();
            image.shrink_to_fit();
            ClearGxt(doc);
        },
        [&] { image = files::ReadWholeFile(path); }, [&] { ReadGxt(doc, path); });
    state.counters["memory"] = MemoryPerFileByte(path);
}

// The editor writes every file through the safe save (temporary file,
// flushed to disk, renamed), so the baseline writes the same bytes that way.
void WriteBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    GxtDocument doc = ReadDocument(path);
    const std::string same(static_cast<std::size_t>(FileBytes(path)), 'x');
    const auto folder = ScratchFolder("write");
    MeasurePaired(
        state, FileBytes(path), [] {}, [&] { files::SafeWriteFile(folder / "baseline.gxt", same); },
        [&] { WriteGxt(doc, folder / "written.gxt", false); });
}

// The names of the dictionary given to a freshly read document, then
// `afterwards` (the display order sorted, or nothing).
template <typename Afterwards>
void KeyNamesBench(benchmark::State& state, Size size, bool sixteenBit, Afterwards&& afterwards) {
    const auto path = GxtFile(size, sixteenBit);
    const bool gtasa = !sixteenBit;
    const auto names = LoadKeyNames(DictionaryFolder(size), gtasa);
    if (!names) {
        state.SkipWithError("no dictionary");
        return;
    }
    GxtDocument doc;
    GxtDocument baseline;
    MeasurePaired(
        state, FileBytes(path), [&] { ReadGxt(doc, path); }, [&] { ReadGxt(baseline, path); },
        [&] {
            ApplyKeyNames(doc, *names, gtasa);
            afterwards(doc);
        });
}

void KeyNamesBench(benchmark::State& state, Size size, bool sixteenBit) {
    KeyNamesBench(state, size, sixteenBit, [](GxtDocument& doc) { SortKeysByName(doc); });
}

// ApplyKeyNames alone, the first half of the row above.
void ApplyKeyNamesAloneBench(benchmark::State& state, Size size, bool sixteenBit) {
    KeyNamesBench(state, size, sixteenBit, [](GxtDocument&) {});
}

// SortKeysByName alone, the second half, on a document named once; every
// round sorts from key order again, as after a read.
void SortByNameAloneBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    const auto names = LoadKeyNames(DictionaryFolder(size), !sixteenBit);
    if (!names) {
        state.SkipWithError("no dictionary");
        return;
    }
    GxtDocument doc = ReadDocument(path);
    ApplyKeyNames(doc, *names, !sixteenBit);
    GxtDocument baseline;
    MeasurePaired(
        state, FileBytes(path),
        [&] {
            for (TTable& table : doc.Tables) table.ResetOrder();
        },
        [&] { ReadGxt(baseline, path); }, [&] { SortKeysByName(doc); });
}

// A part of a row measured alone: not a row of the summary, only its counters.
void RegisterPartOfRow(const std::string& name, void (*run)(benchmark::State&, Size, bool)) {
    for (const bool sixteenBit : {false, true}) {
        for (const Size size : {Size::M, Size::L}) {
            const std::string full =
                name + "/" + VariantName(sixteenBit) + "/" + synth::SizeName(size);
            benchmark::RegisterBenchmark(
                full.c_str(),
                [run, size, sixteenBit](benchmark::State& state) { run(state, size, sixteenBit); })
                ->UseManualTime()
                ->Iterations(size == Size::L ? 10 : 20)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

std::filesystem::path ExportPath(const std::filesystem::path& folder, const TTable& table) {
    return folder / (TableName(table) + ExchangeExtension(ExchangeFormat::Txt));
}

std::vector<std::filesystem::path> ExportPaths(const GxtDocument& doc,
                                               const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const TTable& table : doc.Tables) paths.push_back(ExportPath(folder, table));
    return paths;
}

// As the companion's export of every table: the folder's stale temporaries
// removed once, then one export of many per table.
void ExportAll(const GxtDocument& doc, const std::filesystem::path& folder, bool sixteenBit) {
    const std::vector<std::filesystem::path> paths = ExportPaths(doc, folder);
    files::RemoveStaleTemporaries(paths);
    for (std::size_t t = 0; t < doc.Tables.size(); ++t)
        ExportTable(doc.Tables[t], ExchangeFormat::Txt, DecodingOn(sixteenBit), paths[t],
                    files::kExportOfManyWrite);
}

// The baseline is a bare loop that writes the same bytes, made ready in
// memory, to the same files with the same protocol and durability.
void ExportBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    const GxtDocument doc = ReadDocument(path);
    const auto folder = ScratchFolder("export");
    std::vector<std::string> contents;
    for (const TTable& table : doc.Tables)
        contents.push_back(ExportTableBytes(table, ExchangeFormat::Txt, DecodingOn(sixteenBit)));
    ExportAll(doc, folder, sixteenBit);  // both replace existing files, from the first round on
    MeasurePaired(
        state, FileBytes(path), [] {},
        [&] {
            const std::vector<std::filesystem::path> paths = ExportPaths(doc, folder);
            files::RemoveStaleTemporaries(paths);
            for (std::size_t t = 0; t < doc.Tables.size(); ++t)
                files::SafeWriteFile(paths[t], contents[t], files::kExportOfManyWrite);
        },
        [&] { ExportAll(doc, folder, sixteenBit); });
}

void ImportBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    GxtDocument doc = ReadDocument(path);
    const auto folder = ScratchFolder("import");
    ExportAll(doc, folder, sixteenBit);
    GxtDocument baseline;
    std::vector<ImportRequest> requests;
    for (const TTable& table : doc.Tables)
        requests.push_back({ExportPath(folder, table), ExchangeFormat::Txt});
    int replaced = 0;
    MeasurePaired(
        state, FileBytes(path),
        [&] {  // each round imports into the file as opened, as a user's import does
            replaced = 0;
            doc = ReadDocument(path);
        },
        [&] { ReadGxt(baseline, path); },
        [&] {
            for (const ImportOutcome& outcome :
                 ImportTextFiles(doc, requests, DecodingOn(sixteenBit)))
                replaced += outcome.Replaced;
        });
    if (replaced != synth::ShapeOf(size).Entries)
        state.SkipWithError("import did not replace every entry");
    ReportIoFloor(state, BestSeconds(3, [&] {
                      for (const TTable& table : doc.Tables)
                          benchmark::DoNotOptimize(files::ReadWholeFile(ExportPath(folder, table)));
                  }));
}

void FindStringBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    const GxtDocument doc = ReadDocument(path);
    GxtDocument baseline;
    bool found = false;
    MeasurePaired(
        state, FileBytes(path), [] {}, [&] { ReadGxt(baseline, path); },
        [&] { found = FindString(doc, 0, 0, "no such text", DecodingOn(sixteenBit)).has_value(); });
    if (found) state.SkipWithError("the text was found");
}

void RegisterBothVariants(const std::string& name, const std::string& title,
                          const std::string& baseline, double target,
                          void (*run)(benchmark::State&, Size, bool)) {
    for (const bool sixteenBit : {false, true}) {
        const std::string variant = VariantName(sixteenBit);
        RegisterOperation({name + "/" + variant, title + " (" + variant + ")", baseline, target,
                           [run, sixteenBit](benchmark::State& state, Size size) {
                               run(state, size, sixteenBit);
                           }});
    }
}

}  // namespace

void RegisterCoreBenchmarks() {
    RegisterBothVariants("ReadGxt", "ReadGxt", "reading the file's bytes", 3, ReadBench);
    RegisterBothVariants("WriteGxt", "WriteGxt", "safe save of as many bytes", 3, WriteBench);
    RegisterBothVariants("KeyNames", "ApplyKeyNames (dictionary) + SortKeysByName", "ReadGxt", 1,
                         KeyNamesBench);
    RegisterPartOfRow("ApplyKeyNamesAlone", ApplyKeyNamesAloneBench);
    RegisterPartOfRow("SortByNameAlone", SortByNameAloneBench);
    RegisterBothVariants("ExportTxt", "export of every table to .txt, decoding on",
                         "the same files written from memory by a bare loop", 1.5, ExportBench);
    RegisterBothVariants("ImportTxt", "import of every table from .txt, decoding on", "ReadGxt", 2,
                         ImportBench);
    RegisterBothVariants("FindString", "Find String without a hit, decoding on", "ReadGxt", 0.5,
                         FindStringBench);
}

}  // namespace korvat::bench
