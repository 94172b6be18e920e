// korvat-synth FOLDER [S|M|L ...] [--seed N]: writes the synthetic GXT files
// and dictionaries of the given sizes (default: all three) into FOLDER.

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synthetic_gxt.h"

namespace {

using namespace korvat::synth;

// Goes to standard output when help is asked for and to the error stream after a complaint. The
// advice on "-" is needed because Parse takes every argument that begins with a dash as an option.
constexpr const char* kUsage =
    "usage: korvat-synth FOLDER [S|M|L ...] [--seed N]\n"
    "Writes the synthetic GXT files and dictionaries of the given sizes (all three\n"
    "when none is given) into FOLDER. A folder whose name begins with \"-\" is\n"
    "given as ./NAME.\n";

struct Request {
    std::string Folder;
    std::uint64_t Seed = kDefaultSeed;
    std::vector<Size> Sizes;
};

std::optional<Size> SizeNamed(std::string_view name) {
    if (name == "S") return Size::S;
    if (name == "M") return Size::M;
    if (name == "L") return Size::L;
    return std::nullopt;
}

// Accepts a text only when all of it is a decimal number that fits in 64 bits. "12x" stops at the
// x and is refused, as are an empty text, a sign and a leading blank.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The request, or nullopt with the complaint written to `err`.
std::optional<Request> Parse(const std::vector<std::string_view>& args, std::ostream& err) {
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--seed") {
            // A --seed at the very end has no value and gets the same complaint as a bad number.
            // When it is given twice, the later one holds.
            const auto seed = i + 1 < args.size() ? Number(args[i + 1]) : std::nullopt;
            if (!seed) {
                err << "korvat-synth: --seed needs a decimal number\n";
                return std::nullopt;
            }
            request.Seed = *seed;
            // Steps over the number, which would otherwise be read as the folder or a size.
            ++i;
        } else if (arg.starts_with("-")) {
            err << "korvat-synth: unknown option " << arg << "\n";
            return std::nullopt;
        } else if (request.Folder.empty()) {
            // The first plain argument is the folder even if it looks like a size: "S M" writes
            // size M into a folder named S.
            request.Folder = arg;
        } else if (const auto size = SizeNamed(arg)) {
            request.Sizes.push_back(*size);
        } else {
            err << "korvat-synth: unknown size " << arg << " (S, M or L)\n";
            return std::nullopt;
        }
    }
    if (request.Folder.empty()) {
        err << "korvat-synth: no folder given\n";
        return std::nullopt;
    }
    if (request.Sizes.empty()) request.Sizes = {Size::S, Size::M, Size::L};
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help is looked for before parsing, so it is shown even beside arguments that Parse would
    // refuse.
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    const std::optional<Request> request = Parse(args, std::cerr);
    if (!request) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        // Sizes are made in the order given. An exception stops the rest and ends with 1, whereas
        // a bad command line ends with 2.
        for (const Size size : request->Sizes) EnsureDataSet(request->Folder, size, request->Seed);
    } catch (const std::exception& error) {
        std::cerr << "korvat-synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
