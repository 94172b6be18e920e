// korvat-sample FOLDER: writes the sample (sample.gxt, FONTS.fmp, GTASA.nke)
// into FOLDER, keeping files that are there already.

#include <exception>
#include <iostream>

#include "tools/sample_gxt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvat-sample FOLDER\n";
        return 2;
    }
    try {
        korvat::sample::WriteSampleFiles(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "korvat-sample: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
