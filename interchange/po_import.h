#pragma once
// Importing PO files into a document: each entry with a non-empty msgstr
// replaces the text of the entries its msgctxt "TABLE/KEY" names, stored as a
// .txt import stores a line's text. Every file is read and checked before the
// document changes; any error (with its file and line) changes nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct PoTableCount {
    int TableIndex = -1;
    int Replaced = 0;  // one per entry whose text was replaced
};

struct PoFileCount {
    std::filesystem::path File;
    std::vector<PoTableCount> Tables;  // in the order the file first names them
};

struct PoImportOutcome {
    bool Applied = false;
    // When not applied: why, as "FILE:LINE: reason" (UTF-8), or the .txt
    // import's message for a file that cannot be opened or read.
    std::string Message;
    std::vector<PoFileCount> Files;  // when applied, one per file in order
};

// Never throws for what a file holds or for a file that cannot be read.
PoImportOutcome ImportPoFiles(GxtDocument& doc, const std::vector<std::filesystem::path>& files,
                              const TextSettings& settings);

// The same for bytes already in memory, `file` naming them in messages.
PoImportOutcome ImportPoBytes(GxtDocument& doc, const std::filesystem::path& file,
                              std::string_view bytes, const TextSettings& settings);

}  // namespace korvat
