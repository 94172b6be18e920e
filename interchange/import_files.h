#pragma once
// The import of many text files into one document (the companion's import of
// a list or a folder): each file found, read, split and applied in turn, in
// the order given.

#include <filesystem>
#include <span>
#include <vector>

#include "interchange/text_exchange.h"

namespace korvat {

struct ImportRequest {
    std::filesystem::path File;
    ExchangeFormat Format = ExchangeFormat::Txt;
};

// The outcomes of importing the files one after the other with
// ImportTextFile, up to and including the first that fails.
std::vector<ImportOutcome> ImportTextFiles(GxtDocument& doc, std::span<const ImportRequest> files,
                                           const TextSettings& settings);

}  // namespace korvat
