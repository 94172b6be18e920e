// The document operations on the synthetic files: read, write, key names,
// text export and import, and Find String, each beside its yardstick.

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
    GxtDocument doc;
    MeasureAgainstReading(
        state, path, [&] { ClearGxt(doc); }, [&] { ReadGxt(doc, path); });
    state.counters["memory"] = MemoryPerFileByte(path);
}

// Save: the safe and durable save of the whole file.
void WriteBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    GxtDocument doc = ReadDocument(path);
    const auto folder = ScratchFolder("write");
    MeasureAgainstReading(
        state, path, [] {}, [&] { WriteGxt(doc, folder / "written.gxt", false); });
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
    MeasureAgainstReading(
        state, path, [&] { ReadGxt(doc, path); },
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
    MeasureAgainstReading(
        state, path,
        [&] {
            for (TTable& table : doc.Tables) table.ResetOrder();
        },
        [&] { SortKeysByName(doc); });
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

// The same bytes, made ready in memory, written to the same files by the C
// library alone: creating 2,000 files is what bounds an export, and no
// yardstick of one file's bytes can stand for it.
void WritePlainly(const std::vector<std::filesystem::path>& paths,
                  const std::vector<std::string>& contents) {
    for (std::size_t t = 0; t < paths.size(); ++t) {
        std::FILE* file = std::fopen(paths[t].string().c_str(), "wb");
        if (file == nullptr) continue;
        std::fwrite(contents[t].data(), 1, contents[t].size(), file);
        std::fclose(file);
    }
}

void ExportBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    const GxtDocument doc = ReadDocument(path);
    const auto folder = ScratchFolder("export");
    std::vector<std::string> contents;
    for (const TTable& table : doc.Tables)
        contents.push_back(ExportTableBytes(table, ExchangeFormat::Txt, DecodingOn(sixteenBit)));
    const auto plainFolder = ScratchFolder("export-plain");
    const std::vector<std::filesystem::path> plainPaths = ExportPaths(doc, plainFolder);
    // Both replace existing files, from the first round on.
    ExportAll(doc, folder, sixteenBit);
    WritePlainly(plainPaths, contents);
    MeasurePaired(
        state, FileBytes(path), [] {}, [&] { WritePlainly(plainPaths, contents); },
        [&] { ExportAll(doc, folder, sixteenBit); });
}

void ImportBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    GxtDocument doc = ReadDocument(path);
    const auto folder = ScratchFolder("import");
    ExportAll(doc, folder, sixteenBit);
    std::vector<ImportRequest> requests;
    for (const TTable& table : doc.Tables)
        requests.push_back({ExportPath(folder, table), ExchangeFormat::Txt});
    int replaced = 0;
    MeasureAgainstReading(
        state, path,
        [&] {  // each round imports into the file as opened, as a user's import does
            replaced = 0;
            doc = ReadDocument(path);
        },
        [&] {
            for (const ImportOutcome& outcome :
                 ImportTextFiles(doc, requests, DecodingOn(sixteenBit)))
                replaced += outcome.Replaced;
        });
    if (replaced != synth::ShapeOf(size).Entries)
        state.SkipWithError("import did not replace every entry");
    // What reading the 2,000 files alone takes, for the notes on what bounds the row.
    state.counters["files_read_ms"] =
        1e3 * BestSeconds(3, [&] {
            for (const ImportRequest& request : requests)
                benchmark::DoNotOptimize(files::ReadWholeFile(request.File));
        });
}

void FindStringBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto path = GxtFile(size, sixteenBit);
    const GxtDocument doc = ReadDocument(path);
    bool found = false;
    MeasureAgainstReading(
        state, path, [] {},
        [&] { found = FindString(doc, 0, 0, "no such text", DecodingOn(sixteenBit)).has_value(); });
    if (found) state.SkipWithError("the text was found");
}

void RegisterBothVariants(const std::string& name, const std::string& title,
                          const std::string& yardstick, double target,
                          void (*run)(benchmark::State&, Size, bool)) {
    for (const bool sixteenBit : {false, true}) {
        const std::string variant = VariantName(sixteenBit);
        RegisterOperation({name + "/" + variant, title + " (" + variant + ")", yardstick, target,
                           [run, sixteenBit](benchmark::State& state, Size size) {
                               run(state, size, sixteenBit);
                           }});
    }
}

}  // namespace

void RegisterCoreBenchmarks() {
    RegisterBothVariants("ReadGxt", "Open: ReadGxt", kReadingTheFile, kCommandTarget, ReadBench);
    RegisterBothVariants("WriteGxt", "Save: WriteGxt, durable", kReadingTheFile, kCommandTarget,
                         WriteBench);
    RegisterBothVariants("KeyNames", "Add Key Name: ApplyKeyNames (200,000 names) + SortKeysByName",
                         kReadingTheFile, kKeyNamesTarget, KeyNamesBench);
    RegisterPartOfRow("ApplyKeyNamesAlone", ApplyKeyNamesAloneBench);
    RegisterPartOfRow("SortByNameAlone", SortByNameAloneBench);
    RegisterBothVariants("ExportTxt", "export of every table to .txt, decoding on",
                         "the same 2,000 files written by the C library alone", kCommandTarget,
                         ExportBench);
    RegisterBothVariants("ImportTxt", "import of every table from .txt, decoding on",
                         kReadingTheFile, kCommandTarget, ImportBench);
    RegisterBothVariants("FindString", "Find String without a hit, decoding on", kReadingTheFile,
                         kCommandTarget, FindStringBench);
}

}  // namespace korvat::bench
