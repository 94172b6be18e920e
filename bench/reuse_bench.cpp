// Finding and reusing translations on the large file, each beside reading
// the file's bytes: the filter over the 50,000-entry table by a word, Find
// All over the whole file, and the suggestions for one entry (the original's
// index built before, as it is once per original).

#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/SA_GXT.h"
#include "document/display_rows.h"
#include "workspace/entry_filter.h"
#include "workspace/find_commands.h"
#include "workspace/suggestions.h"
#include "workspace/workspace.h"

namespace korvat::bench {
namespace {

inline constexpr double kSuggestionsTarget = 2;

// A workspace with the file open and decoding on, as a translator has it.
struct OpenWork {
    explicit OpenWork(const std::filesystem::path& file)
        : folder(ScratchFolder("reuse")), work(WorkspaceFolders{folder, folder}) {
        work.ChooseUsedecoding(true);
        opened = work.Open(file).Opened;
    }
    std::filesystem::path folder;
    Workspace work;
    bool opened = false;
};

void FilterBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    OpenWork open(path);
    if (!open.opened) return state.SkipWithError("the file did not open");
    const int table = synth::BigTableIndex(size);
    const EntryFilter filter{std::string(synth::kReplaceMarker), FilterField::Translation,
                             FilterState::All};
    std::size_t shown = 0;
    MeasureAgainstReading(
        state, path, [] {}, [&] { shown = FilteredRows(open.work, table, filter).size(); });
    if (shown == 0) state.SkipWithError("the filter let nothing through");
    state.counters["entries_shown"] = static_cast<double>(shown);
}

void FindAllBench(benchmark::State& state, Size size) {
    const auto path = GxtFile(size, false);
    OpenWork open(path);
    if (!open.opened) return state.SkipWithError("the file did not open");
    FindOptions options;
    options.IgnoreCase = true;
    std::size_t found = 0;
    MeasureAgainstReading(
        state, path, [] {},
        [&] {
            found = FindAll(open.work, synth::kReplaceMarker, options, EntryFilter{}).Rows.size();
        });
    if (found == 0) state.SkipWithError("nothing was found");
    state.counters["entries_found"] = static_cast<double>(found);
}

// The English of an entry with one word changed, `n` naming the change.
std::string OneWordChanged(const std::string& text, std::size_t n) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return text + " w" + std::to_string(n);
    return "w" + std::to_string(n) + text.substr(space);
}

// The file as the original, 200 entries spread over its large table holding
// the chosen entry's English with one word changed (GTA's texts repeat, "See
// ya." under a hundred keys), whatever the file's size; its translation
// differs in every text, so that each similar English offers one.
void SuggestionsBench(benchmark::State& state, Size size) {
    const auto folder = ScratchFolder("suggestions");
    const auto original = folder / "original.gxt";
    const auto translation = folder / "translation.gxt";
    const int table = synth::BigTableIndex(size);
    GxtDocument doc;
    ReadGxt(doc, GxtFile(size, false));
    TTable& big = doc.Tables[static_cast<std::size_t>(table)];
    const std::size_t chosen = big.Keys().size() / 2;
    const std::string english = std::string(big.Key(chosen).Text()) + " and more words here";
    big.SetText(chosen, english);
    constexpr std::size_t kSimilar = 200;
    const std::size_t step = std::max<std::size_t>(1, big.Keys().size() / kSimilar);
    for (std::size_t k = 0; k < big.Keys().size(); k += step)
        if (k != chosen) big.SetText(k, OneWordChanged(english, k));
    WriteGxt(doc, original, false);
    for (TTable& each : doc.Tables)
        for (std::size_t k = 0; k < each.Keys().size(); ++k)
            if (const std::string text(each.Key(k).Text()); !text.empty())
                each.SetText(k, text + " x");
    WriteGxt(doc, translation, false);

    OpenWork open(translation);
    if (!open.opened || !open.work.OpenOriginal(original).empty())
        return state.SkipWithError("the files did not open");
    const int row = DisplayRowOfKey(*open.work.TableAt(table), static_cast<int>(chosen));
    // The index, built once per original: with the first suggestions asked for.
    const double firstQuery = Seconds([&] { SuggestionsFor(open.work, table, row); });
    std::size_t offered = 0;
    MeasureAgainstReading(
        state, original, [] {}, [&] { offered = SuggestionsFor(open.work, table, row).size(); });
    if (offered != kMaxSuggestions) state.SkipWithError("fewer suggestions than expected");
    state.counters["first_query_ms"] = firstQuery * 1e3;
}

}  // namespace

void RegisterReuseBenchmarks() {
    RegisterOperation({"FilterEntries", "Filter of the large table by a word, decoding on",
                       kReadingTheFile, kCommandTarget, FilterBench});
    RegisterOperation({"FindAll", "Find All of a word, letter case ignored, decoding on",
                       kReadingTheFile, kCommandTarget, FindAllBench});
    RegisterOperation({"Suggestions", "Suggestions for one entry (index built before)",
                       kReadingTheFile, kSuggestionsTarget, SuggestionsBench});
}

}  // namespace korvat::bench
