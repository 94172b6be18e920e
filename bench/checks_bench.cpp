// check with the added kinds on the large pair: every kind but spelling
// beside reading both files' bytes, and with --spelling beside Hunspell
// alone over the words the check asks it about.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cli/commands.h"
#include "document/SA_GXT.h"
#include "document/spelling_words.h"
#include "document/translation_check.h"
#include "filesystem/file_io.h"
#include "transcoding/cp1251.h"
#include "transcoding/text_rule.h"
#include "workspace/spelling_judge.h"

namespace korvat::bench {
namespace {

GxtDocument ReadDocument(const std::filesystem::path& path) {
    GxtDocument doc;
    ReadGxt(doc, path);
    return doc;
}

// The synthetic file as the translation and, as its original, the same file
// with a word put before every text, so that no entry is untranslated and
// every kind looks at every entry, while the findings are as few as a
// translation's (the ends of each text stay as they were).
struct Pair {
    std::filesystem::path Original, Translation, Rules;
};

Pair LargePair(Size size) {
    const auto folder = ScratchFolder("checks-" + std::string(synth::SizeName(size)));
    Pair pair{folder / "original.gxt", GxtFile(size, false), folder / "rules.txt"};
    GxtDocument original = ReadDocument(pair.Translation);
    for (TTable& table : original.Tables) {
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string text(table.Key(k).Text());
            table.SetText(k, "Go " + text);
        }
    }
    WriteGxt(original, pair.Original, false);
    files::SafeWriteFile(pair.Rules,
                         "# a few rules, the last one matching all\nMENU*/*\t20\t2\n"
                         "MAIN/1*\t60\t3\n*/*A\t80\n*\t120\t4\n",
                         files::WriteOptions{});
    return pair;
}

int RunCompanion(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::Context context{cli::DefaultPlaces(std::filesystem::path("."), std::filesystem::path(".")),
                         out, err, false};
    return cli::RunCommandLine(args, context);
}

void CheckBench(benchmark::State& state, Size size) {
    const Pair pair = LargePair(size);
    const double bytes = static_cast<double>(std::filesystem::file_size(pair.Original) +
                                             std::filesystem::file_size(pair.Translation));
    int status = 0;
    MeasurePaired(
        state, bytes, [] {},
        [&] {
            ReadBytesPlainly(pair.Original);
            ReadBytesPlainly(pair.Translation);
        },
        [&] {
            status |= RunCompanion({"check", pair.Original.string(), pair.Translation.string(),
                                    "--rules", pair.Rules.string(), "--disable=spelling"});
        });
    if (status != 0) state.SkipWithError("check failed");
}

// Russian words as a translation holds them: stems of the dictionary itself
// (every 4th), one in ten with a letter doubled so that it is misspelt.
std::vector<std::string> RussianWords() {
    const std::string dictionary = files::ReadWholeFile("/usr/share/hunspell/ru_RU.dic");
    std::vector<std::string> words;
    std::size_t line = 0;
    for (std::size_t at = dictionary.find('\n'); at != std::string::npos;) {
        const std::size_t end = dictionary.find('\n', at + 1);
        const std::string_view entry = std::string_view(dictionary).substr(at + 1, end - at - 1);
        at = end;
        if (++line % 4 != 0) continue;
        const Cp1251FromUtf8 word = Utf8ToCp1251Exact(entry.substr(0, entry.find('/')));
        if (word.Failure || word.Bytes.size() < 2) continue;
        words.push_back(word.Bytes);
        if (words.size() % 10 == 0) words.back().insert(1, 1, words.back()[1]);
    }
    return words;
}

// The synthetic file as the original and, as its translation, each text
// replaced by as many Russian words as it has words, in Windows-1251 (shown
// as stored: GTA SA mode without decoding), its tokens kept at its start.
Pair SpellingPair(Size size) {
    const auto folder = ScratchFolder("spelling-" + std::string(synth::SizeName(size)));
    Pair pair{GxtFile(size, false), folder / "russian.gxt", {}};
    GxtDocument translation = ReadDocument(pair.Original);
    const std::vector<std::string> words = RussianWords();
    std::size_t next = 0;
    for (TTable& table : translation.Tables) {
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string_view text = table.Key(k).Text();
            std::string russian;
            for (const std::string_view token : TextTokens(text)) russian += token;
            const auto count =
                std::max<std::ptrdiff_t>(1, std::count(text.begin(), text.end(), ' '));
            for (std::ptrdiff_t w = 0; w < count; ++w) {
                if (w > 0) russian += ' ';
                russian += words[next++ % words.size()];
            }
            table.SetText(k, russian);
        }
    }
    WriteGxt(translation, pair.Translation, false);
    return pair;
}

// The words check --spelling asks about, as the check finds them: the
// translation's texts as shown (without decoding), those of entries that
// are not untranslated.
std::vector<std::string> AskedWords(const Pair& pair, const Speller& speller) {
    const GxtDocument original = ReadDocument(pair.Original);
    const GxtDocument translation = ReadDocument(pair.Translation);
    const TextSettings shown{false, true, nullptr};
    std::vector<std::string> words;
    for (std::size_t t = 0; t < translation.Tables.size(); ++t) {
        const TTable& table = translation.Tables[t];
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            const std::string_view text = table.Key(k).Text();
            if (IsUntranslated(text, original.Tables[t].Key(k).Text())) continue;
            for (const ShownWord& word : WordsToCheck(DecodeForDisplay(text, shown), false))
                if (!word.Mixed) words.push_back(speller.InDictionaryEncoding(word.Asked));
        }
    }
    return words;
}

void SpellingBench(benchmark::State& state, Size size) {
    const Pair pair = SpellingPair(size);
    const std::unique_ptr<Speller> speller = OpenRussianSpeller({}, {});
    const std::vector<std::string> words = AskedWords(pair, *speller);
    int status = 0;
    std::size_t known = 0;
    MeasurePaired(
        state, static_cast<double>(words.size()), [] {},
        [&] {
            // Hunspell's own work for these words: its dictionary loaded, each word looked up.
            known += OpenRussianSpeller({}, {})->CountKnownAlone(words);
        },
        [&] {
            status |= RunCompanion({"check", pair.Original.string(), pair.Translation.string(),
                                    "--spelling", "--mode", "sa"});
        });
    state.counters["words"] = static_cast<double>(words.size());
    benchmark::DoNotOptimize(known);
    if (status != 0) state.SkipWithError("check --spelling failed");
}

}  // namespace

void RegisterChecksBenchmarks() {
    RegisterOperation({"Check", "check with every kind but spelling (rules file of four rules)",
                       "reading both files' bytes into fresh memory", kCommandTarget, CheckBench});
    RegisterOperation({"CheckSpelling", "check --spelling of a translation in Russian words",
                       "Hunspell alone: its dictionary loaded, the same words looked up", 1.5,
                       SpellingBench});
}

}  // namespace korvat::bench
