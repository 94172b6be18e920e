// Property: a file that the reader accepts, written by the writer and read
// again, gives the same tables, names, hashes and texts; writing that again
// gives the same bytes.
//
// Two kinds of document are outside the property because the format itself
// cannot carry them: a document without tables (its 12-byte file holds no
// "TKEY" for the reader to find) and a table whose name holds the letters
// "TKEY" (the reader finds a table's block by scanning for that tag, so the
// name would be taken for it).

#include <string>

#include "document/SA_GXT.h"
#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

namespace {

bool FormatCanCarry(const GxtDocument& doc) {
    if (doc.Tables.empty()) return false;
    for (const TTable& table : doc.Tables) {
        if (std::string_view(table.Name, sizeof table.Name).find("TKEY") != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

void GxtRoundTripTarget(std::string_view data) {
    GxtDocument original;
    try {
        if (!ParseGxt(original, data).Accepted) return;
    } catch (const GxtError&) {
        return;
    }
    if (!FormatCanCarry(original)) return;

    const std::string written = SerializeGxt(original);
    GxtDocument reread;
    ReadOutcome outcome;
    try {
        outcome = ParseGxt(reread, written);
    } catch (const GxtError& error) {
        Require(false, std::string("the written file cannot be read: ") + error.what());
    }
    Require(outcome.Accepted, "the written file is rejected: " + outcome.RejectMessage);
    Require(!outcome.TruncatedTable, "the written file reads as cut short");
    RequireSameContent(original, reread, "written and read again");
    RequireDocumentInvariants(reread, "written and read again");
    Require(SerializeGxt(reread) == written, "writing the read-back document gives other bytes");
}

}  // namespace korvat::fuzz
