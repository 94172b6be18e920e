// The GXT reader on raw bytes, both variants (the header word of the input
// chooses). Whatever the bytes, the reader ends with one of its three outcomes
// and leaves a document that keeps its invariants and holds no more than the
// input could describe.

#include <string>

#include "document/SA_GXT.h"
#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

namespace {

bool HasSixteenBitHeader(std::string_view data) {
    return data.size() >= 4 && data.substr(0, 4) == std::string_view("\x04\x00\x10\x00", 4);
}

void RequireBoundedBy(const GxtDocument& doc, std::size_t inputSize) {
    std::size_t entries = 0;
    for (const TTable& table : doc.Tables) {
        entries += table.Keys.size();
        for (std::size_t k = 0; k < table.Keys.size(); ++k) {
            Require(table.Key(k).Text().size() <= inputSize, "a text is longer than the input");
        }
    }
    Require(doc.Tables.size() <= inputSize / 12, "more tables than directory records fit");
    Require(entries <= inputSize / 8, "more entries than key records fit");
}

}  // namespace

void GxtReaderTarget(std::string_view data) {
    GxtDocument doc;
    bool sixteenBitSeen = false;
    ReadObserver observer;
    observer.OnSixteenBitHeader = [&] { sixteenBitSeen = true; };
    try {
        const ReadOutcome outcome = ParseGxt(doc, data, observer);
        Require(outcome.Accepted == doc.GxtReadOk, "Accepted differs from GxtReadOk");
        if (!outcome.Accepted) {
            Require(doc.Tables.empty(), "a rejected file left tables");
            Require(!outcome.RejectMessage.empty(), "a rejected file has no message");
        }
        if (outcome.TruncatedTable) {
            const int cut = *outcome.TruncatedTable;
            Require(cut >= 0 && cut < doc.TableCount(), "the cut-short table does not exist");
            for (int t = cut + 1; t < doc.TableCount(); ++t) {
                Require(doc.Tables[t].Keys.empty(), "a table after the cut holds entries");
            }
        }
    } catch (const GxtError&) {
        // Data ended inside a header, size or tag: the document keeps what was read.
    }
    Require(sixteenBitSeen == HasSixteenBitHeader(data),
            "the 16-bit notice does not follow the header word");
    RequireDocumentInvariants(doc, "after reading");
    RequireBoundedBy(doc, data.size());
}

}  // namespace korvat::fuzz
