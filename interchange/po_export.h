#pragma once
// A table as a gettext PO file for translation tools: one entry per entry of
// the table, by hash, keyed by msgctxt "TABLE/KEY", with the original's text
// of the same table and hash as msgid and the translation's shown text as
// msgstr (empty where the translation still holds the original's bytes).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/SA_GXT.h"
#include "document/entry_state.h"
#include "filesystem/file_io.h"
#include "transcoding/text_rule.h"

namespace korvat {

struct PoExportOptions {
    TextSettings Settings;      // how the translation's texts are shown, as "Export (txt)"
    bool NameComments = false;  // "#. NAME" for each entry that has a key name
    // The translation's entry states, or nullptr for none: entries needing
    // review are fuzzy, with their earlier original as "#| msgid"; notes are
    // "#." comments; entries kept as the original have it as msgstr; entries
    // not for translation are left out; entries an update dropped follow as
    // obsolete ("#~") entries.
    const EntryStates* States = nullptr;
};

struct PoExport {
    std::string Bytes;  // UTF-8, LF line ends
    // Entries left out because their text holds the byte 0x04, which gettext
    // reserves as the context separator: no PO file can hold it.
    std::vector<std::uint32_t> LeftOut;
    std::size_t Entries = 0;    // entries written (the header aside)
    bool Written = false;       // ExportPoTable wrote the file
    bool ReplacedLink = false;  // a symbolic link at the file's name was replaced, not followed
};

// The "X-Generator" of the header: "korvat-gxt VERSION".
const char* PoGenerator();

// `original` is the original's table of the same name, or nullptr. Every
// entry carries "#. korvat-base XXXXXXXX", the hash of its stored text
// (PoBaseHash), for the import's test of conflicts. Entries
// whose original text is empty are left out; entries the original lacks get
// their own shown text as msgid, "#, fuzzy" and "# not in the original".
// Entries that share a hash come in key order, the second and later with
// msgctxt "TABLE/KEY#N", each paired with the original's entry at the same
// place among those of the hash (its first when it has fewer).
PoExport ExportPoBytes(const TTable& translation, const TTable* original,
                       const PoExportOptions& options);

// Writes ExportPoBytes with a safe save, as the .txt export does, unless it
// holds no entry: a file of a header alone names nothing to translate, and
// an import refuses it. Throws GxtError.
PoExport ExportPoTable(const TTable& translation, const TTable* original,
                       const PoExportOptions& options, const std::filesystem::path& file,
                       const files::WriteOptions& how = files::kExportWrite);

}  // namespace korvat
