// korvat-synth FOLDER [S|M|L ...] [--seed N]: writes the synthetic GXT files
// and dictionaries of the given sizes (default: all three) into FOLDER.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/synthetic_gxt.h"

int main(int argc, char** argv) {
    using namespace korvat::synth;
    if (argc < 2) {
        std::cerr << "usage: korvat-synth FOLDER [S|M|L ...] [--seed N]\n";
        // Exit code 2 stands for a wrong command line, 1 for a failure while writing.
        return 2;
    }
    std::uint64_t seed = kDefaultSeed;
    std::vector<Size> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // A --seed in last place has no value to take, so it falls through to the unknown-argument
        // error.
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "S" || arg == "M" || arg == "L") {
            sizes.push_back(arg == "S" ? Size::S : arg == "M" ? Size::M : Size::L);
        } else {
            std::cerr << "korvat-synth: unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (sizes.empty()) sizes = {Size::S, Size::M, Size::L};
    try {
        // EnsureDataSet skips files that exist. A size given twice costs nothing, and another seed
        // has no effect until the old files are removed.
        for (const Size size : sizes) EnsureDataSet(argv[1], size, seed);
    } catch (const std::exception& error) {
        std::cerr << "korvat-synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
