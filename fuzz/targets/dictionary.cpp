// The dictionary parser on raw bytes, then the names applied to a document
// whose entries carry the hashes of some of them (with hashes shared inside a
// table and across tables). The result is compared with a direct, slow
// rendering of the one-name-at-a-time procedure that defines it, in both
// variants.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/CRC32u.h"
#include "document/key_names.h"
#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

namespace {

// Names between offset 4 and `end`, each ended by a zero byte; empty names
// and a name that no zero byte ends are dropped.
std::vector<std::string> NamesBefore(std::string_view data, std::size_t end) {
    std::vector<std::string> names;
    std::string pending;
    for (std::size_t i = 4; i < end; ++i) {
        if (data[i] != '\0') {
            pending += data[i];
        } else if (!pending.empty()) {
            names.push_back(pending);
            pending.clear();
        }
    }
    return names;
}

void RequireParsedAsDefined(std::string_view data, const std::vector<std::string>& parsed) {
    if (data.size() < 4) {
        Require(parsed.empty(), "a file shorter than its header yields names");
        return;
    }
    const std::uint32_t endOffset =
        static_cast<unsigned char>(data[0]) | static_cast<unsigned char>(data[1]) << 8 |
        static_cast<unsigned char>(data[2]) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(data[3])) << 24;
    if (endOffset <= data.size()) {
        Require(parsed == NamesBefore(data, endOffset), "the names differ from the file's");
        return;
    }
    // An end beyond the file: stopping at the file's end and refusing the
    // file are both sound.
    Require(parsed.empty() || parsed == NamesBefore(data, data.size()),
            "an end offset beyond the file yields names the file does not hold");
}

GxtDocument DocumentNamedBy(const std::vector<std::string>& names, bool gtasa) {
    GxtDocument doc;
    const std::size_t used = std::min<std::size_t>(names.size(), 48);
    for (int t = 0; t < 3; ++t) {
        TTable table;
        table.Name[0] = static_cast<char>('A' + t);
        for (std::size_t i = 0; i < used; ++i) {
            if ((i + t) % 3 == 0) continue;
            table.AddKey(KeyHash(names[i], gtasa), "");
            if (i % 5 == 0)
                table.AddKey(KeyHash(names[i], gtasa), "");  // the same hash twice in one table
        }
        table.AddKey(0x12345678u + t, "");
        doc.Tables.push_back(table);
    }
    return doc;
}

void ApplyOneNameAtATime(GxtDocument& doc, std::vector<std::string> names, bool gtasa) {
    for (TTable& table : doc.Tables) {
        std::size_t j = 0;
        while (j < names.size()) {
            const std::uint32_t hash = KeyHash(names[j], gtasa);
            auto match = std::find_if(table.Keys().begin(), table.Keys().end(),
                                      [&](const TGxtKey& key) { return key.Hash == hash; });
            if (match == table.Keys().end()) {
                ++j;
                continue;
            }
            table.SetName(static_cast<std::size_t>(match - table.Keys().begin()), names[j]);
            names[j] = names.back();
            names.pop_back();
        }
    }
}

}  // namespace

void DictionaryTarget(std::string_view data) {
    const std::vector<std::string> names = ParseDictionary(data);
    RequireParsedAsDefined(data, names);
    for (const bool gtasa : {true, false}) {
        GxtDocument applied = DocumentNamedBy(names, gtasa);
        GxtDocument expected = applied;
        ApplyKeyNames(applied, names, gtasa);
        ApplyOneNameAtATime(expected, names, gtasa);
        RequireDocumentInvariants(applied, "after applying names");
        RequireSameContent(applied, expected,
                           gtasa ? "names applied (GTA SA)" : "names applied (GTA IV)");
    }
}

}  // namespace korvat::fuzz
