// The translation-platform commands: po-import of every table of the file,
// and check of a file of many small tables, each beside its yardstick.

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"
#include "filesystem/file_io.h"
#include "interchange/po_export.h"
#include "interchange/po_import.h"

namespace korvat::bench {
namespace {

TextSettings DecodingOn(bool sixteenBit) {
    static const FontMapTable defaultMap;
    return TextSettings{true, !sixteenBit, &defaultMap};
}

GxtDocument ReadDocument(const std::filesystem::path& path) {
    GxtDocument doc;
    ReadGxt(doc, path);
    return doc;
}

// The file as the original of a translation: every text but the empty ones
// differs, so that a PO file exported from the translation replaces each.
GxtDocument Untranslated(GxtDocument doc) {
    for (TTable& table : doc.Tables) {
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string text(table.Key(k).Text());
            if (!text.empty()) table.SetText(k, text + " x");
        }
    }
    return doc;
}

// A team's file: the entries as the original's export sent them (their
// "korvat-base" lines), with the translation's texts filled in.
std::string TranslatedAsSent(const std::string& translated, const std::string& sent) {
    constexpr std::string_view kBase = "#. korvat-base ";
    std::vector<std::string_view> bases;
    for (std::size_t at = sent.find(kBase); at != std::string::npos; at = sent.find(kBase, at + 1))
        bases.push_back(std::string_view(sent).substr(at, kBase.size() + 8));
    std::string out = translated;
    std::size_t next = 0;
    for (std::size_t at = out.find(kBase); at != std::string::npos && next < bases.size();
         at = out.find(kBase, at + 1))
        out.replace(at, kBase.size() + 8, bases[next++]);
    return out;
}

// po-import as the companion runs it: the file read, every table's PO file
// applied, the file saved; into the original the PO files were exported
// from, so every translated entry is replaced. The yardstick reads the PO files' and the GXT file's
// bytes.
void PoImportBench(benchmark::State& state, Size size, bool sixteenBit) {
    const GxtDocument translation = ReadDocument(GxtFile(size, sixteenBit));
    GxtDocument original = Untranslated(translation);
    const auto folder = ScratchFolder("po-import");
    const auto originalFile = folder / "original.gxt";
    WriteGxt(original, originalFile, false);
    std::vector<std::filesystem::path> poFiles;
    PoExportOptions options;
    options.Settings = DecodingOn(sixteenBit);
    for (std::size_t t = 0; t < translation.Tables.size(); ++t) {
        const auto file = folder / ("t" + std::to_string(t) + ".po");
        const PoExport exported =
            ExportPoBytes(translation.Tables[t], &original.Tables[t], options);
        if (exported.Entries == 0) continue;
        const PoExport asSent = ExportPoBytes(original.Tables[t], &original.Tables[t], options);
        files::SafeWriteFile(file, TranslatedAsSent(exported.Bytes, asSent.Bytes));
        poFiles.push_back(file);
    }
    double bytes = static_cast<double>(std::filesystem::file_size(originalFile));
    for (const auto& file : poFiles) bytes += static_cast<double>(std::filesystem::file_size(file));
    int replaced = 0;
    bool applied = true;
    std::string refusal;
    MeasurePaired(
        state, bytes, [] {},
        [&] {
            ReadBytesPlainly(originalFile);
            for (const auto& file : poFiles) ReadBytesPlainly(file);
        },
        [&] {
            GxtDocument doc = ReadDocument(originalFile);
            const PoImportOutcome outcome = ImportPoFiles(doc, poFiles, DecodingOn(sixteenBit));
            applied = applied && outcome.Applied;
            if (!outcome.Applied) refusal = outcome.Message;
            replaced = 0;
            for (const PoFileCount& file : outcome.Files)
                for (const PoTableCount& table : file.Tables) replaced += table.Replaced;
            WriteGxt(doc, folder / "imported.gxt", false);
        });
    if (!applied) state.SkipWithError(("the import was refused: " + refusal).c_str());
    if (replaced < synth::ShapeOf(size).Entries * 9 / 10)
        state.SkipWithError("the import replaced too few entries");
}

// A file of many small tables (400, 4,000 and 40,000), the translation
// holding every third entry untranslated.
std::filesystem::path ManyTables(Size size, bool translated) {
    const int tables = size == Size::S ? 400 : size == Size::M ? 4'000 : 40'000;
    auto file = DataFolder() / ("many-" + std::string(synth::SizeName(size)) +
                                (translated ? "-translation.gxt" : "-original.gxt"));
    if (files::FileExists(file)) return file;
    GxtDocument doc;
    for (int t = 0; t < tables; ++t) {
        TTable table;
        char name[9];
        std::snprintf(name, sizeof name, "T%06X", static_cast<unsigned>(t));
        std::memcpy(table.Name, name, 7);
        for (std::uint32_t k = 0; k < 3; ++k) {
            const bool same = !translated || (t + static_cast<int>(k)) % 3 == 0;
            table.AddKey(0x1000 * (k + 1) + static_cast<std::uint32_t>(t),
                         same ? "Go to the ~r~car~s~ now" : "\xC5\xE4\xFC \xEA ~r~car~s~");
        }
        doc.Tables.push_back(std::move(table));
    }
    WriteGxt(doc, file, false);
    return file;
}

int RunCompanion(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::Context context{cli::DefaultPlaces(std::filesystem::path("."), std::filesystem::path(".")),
                         out, err, false};
    return cli::RunCommandLine(args, context);
}

// check of the many tables beside info of the translation, both as the
// companion runs them (their output into memory).
void CheckManyTablesBench(benchmark::State& state, Size size) {
    const std::string original = ManyTables(size, false).string();
    const std::string translation = ManyTables(size, true).string();
    int status = 0;
    MeasurePaired(
        state, static_cast<double>(std::filesystem::file_size(translation)), [] {},
        [&] {
            status |= RunCompanion({"info", translation});
        },
        [&] {
            status |= RunCompanion({"check", original, translation});
        });
    if (status != 0) state.SkipWithError("a command failed");
}

}  // namespace

void RegisterPoBenchmarks() {
    for (const bool sixteenBit : {false, true}) {
        const std::string variant = sixteenBit ? "16-bit" : "8-bit";
        RegisterOperation({"PoImport/" + variant,
                           "po-import of every table, decoding on (" + variant + ")",
                           "reading the PO files' and the GXT file's bytes into fresh memory",
                           kCommandTarget, [sixteenBit](benchmark::State& state, Size size) {
                               PoImportBench(state, size, sixteenBit);
                           }});
    }
    RegisterOperation({"CheckManyTables", "check of 400, 4,000 and 40,000 small tables",
                       "korvat-gxt info of the translation, in the same process", kCommandTarget,
                       CheckManyTablesBench});
}

}  // namespace korvat::bench
