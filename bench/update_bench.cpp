// korvat-gxt update of the large file against a new original that rewords a
// tenth of it, beside reading the three files' bytes.

#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"

namespace korvat::bench {
namespace {

GxtDocument ReadDocument(const std::filesystem::path& path) {
    GxtDocument doc;
    ReadGxt(doc, path);
    return doc;
}

// Every non-empty text with `suffix`, or only every tenth one.
GxtDocument Reworded(GxtDocument doc, const std::string& suffix, bool tenth) {
    std::size_t n = 0;
    for (TTable& table : doc.Tables) {
        for (std::size_t k = 0; k < table.Keys().size(); ++k, ++n) {
            const std::string text(table.Key(k).Text());
            if (!text.empty() && (!tenth || n % 10 == 0)) table.SetText(k, text + suffix);
        }
    }
    return doc;
}

int RunCompanion(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::Context context{cli::DefaultPlaces(std::filesystem::path("."), std::filesystem::path(".")),
                         out, err, false};
    return cli::RunCommandLine(args, context);
}

// The file is the translation; its original differs in every text, and the
// new original rewords every tenth entry of that. The update reads the three
// files, writes the result and its project file (both durable).
void UpdateBench(benchmark::State& state, Size size, bool sixteenBit) {
    const auto translation = GxtFile(size, sixteenBit);
    const auto folder = ScratchFolder("update");
    const auto previous = folder / "previous.gxt";
    const auto fresh = folder / "new.gxt";
    GxtDocument english = Reworded(ReadDocument(translation), " x", false);
    WriteGxt(english, previous, false);
    GxtDocument reworded = Reworded(std::move(english), " again", true);
    WriteGxt(reworded, fresh, false);
    const std::string out = (folder / "updated.gxt").string();
    double bytes = 0;
    for (const auto& file : {translation, previous, fresh})
        bytes += static_cast<double>(std::filesystem::file_size(file));
    int status = 0;
    MeasurePaired(
        state, bytes, [] {},
        [&] {
            for (const auto& file : {translation, previous, fresh}) ReadBytesPlainly(file);
        },
        [&] {
            status |= RunCompanion({"update", translation.string(), "--original", fresh.string(),
                                    "--previous", previous.string(), "--out", out});
        });
    if (status != 0) state.SkipWithError("the update failed");
}

}  // namespace

void RegisterUpdateBenchmarks() {
    for (const bool sixteenBit : {false, true}) {
        const std::string variant = sixteenBit ? "16-bit" : "8-bit";
        RegisterOperation({"Update/" + variant,
                           "update against a new original rewording a tenth (" + variant + ")",
                           "reading the three files' bytes into fresh memory", kCommandTarget,
                           [sixteenBit](benchmark::State& state, Size size) {
                               UpdateBench(state, size, sixteenBit);
                           }});
    }
}

}  // namespace korvat::bench
