// The GXT reader on raw bytes, both variants (the header word of the input
// chooses). Whatever the bytes, the reader ends with one of its three outcomes
// and leaves a document that keeps its invariants and holds no more than the
// input could describe. The read-only view of the same bytes agrees with it
// in every outcome, table, hash and text.

#include <memory>
#include <optional>
#include <string>

#include "document/SA_GXT.h"
#include "document/gxt_view.h"
#include "document/original_pairing.h"
#include "document/translation_check.h"
#include "fuzz/document_checks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"

namespace korvat::fuzz {

namespace {

// The literal's length is given because it holds zero bytes; without it the view would end after
// the first byte.
bool HasSixteenBitHeader(std::string_view data) {
    return data.size() >= 4 && data.substr(0, 4) == std::string_view("\x04\x00\x10\x00", 4);
}

// Directory records take 12 bytes and key records 8, and the divisions round down: a 100-byte
// input allows at most 8 tables and 12 entries in all tables together. Texts are bounded one by
// one, not by their sum.
void RequireBoundedBy(const GxtDocument& doc, std::size_t inputSize) {
    std::size_t entries = 0;
    for (const TTable& table : doc.Tables) {
        entries += table.Keys().size();
        for (std::size_t k = 0; k < table.Keys().size(); ++k) {
            Require(table.Key(k).Text().size() <= inputSize, "a text is longer than the input");
        }
    }
    Require(doc.Tables.size() <= inputSize / 12, "more tables than directory records fit");
    Require(entries <= inputSize / 8, "more entries than key records fit");
}

// The same text through the stored bytes as through the text itself, for
// the text and for near misses of it.
void RequireSameLikeness(const GxtViewTable& table, std::size_t key) {
    const std::optional<StoredText> stored = table.Stored(key);
    if (!stored) return;
    const std::string text(table.Text(key));
    for (const std::string& candidate :
         {text, text + "a", text.substr(0, text.size() / 2), text + '\0'}) {
        // The expected answer is worked out from the candidate's content, not its place in the
        // list, because a near miss can equal the text: half of an empty text is again empty. Only
        // an equal candidate is asked whether it counts as untranslated.
        const Likeness expected = candidate != text                    ? Likeness::Differs
                                  : IsUntranslatedUnchanged(candidate) ? Likeness::Untranslated
                                                                       : Likeness::Unchanged;
        Require(CompareWithStored(candidate, *stored) == expected,
                "the stored text compares otherwise");
    }
}

// `outcome` is null when the reader threw, and `thrown` then holds its message; otherwise `thrown`
// is empty.
void RequireViewAgrees(std::string_view data, const GxtDocument& doc, const ReadOutcome* outcome,
                       const std::string& thrown) {
    GxtView view;
    std::string viewThrown;
    ReadOutcome viewOutcome;
    try {
        // The view gets its own shared copy of the bytes, separate from the buffer the reader
        // used.
        viewOutcome = view.Parse(std::make_shared<std::string>(data));
    } catch (const GxtError& error) {
        viewThrown = error.what();
    }
    // Two empty messages also match, so this covers the case where neither side threw.
    Require(viewThrown == thrown, "the view fails otherwise than the reader");
    // After a throw only the messages are compared; the tables read up to that point are not held
    // against the view.
    if (outcome == nullptr) return;
    Require(viewOutcome.Accepted == outcome->Accepted &&
                viewOutcome.RejectMessage == outcome->RejectMessage &&
                viewOutcome.TruncatedTable == outcome->TruncatedTable,
            "the view's outcome differs");
    Require(view.Tables().size() == doc.Tables.size(), "the view holds other tables");
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        const TTable& read = doc.Tables[t];
        const GxtViewTable& seen = view.Tables()[t];
        Require(seen.Name() == TableName(read), "a table's name differs in the view");
        // Table names may repeat, so the lookup is held against the document's own lookup by name
        // rather than against index `t`.
        Require(view.TableNamed(seen.Name()) == &view.Tables()[*TableIndexNamed(doc, seen.Name())],
                "the view finds another table by the name");
        Require(seen.KeyCount() == read.Keys().size(), "a table's entries differ in the view");
        for (std::size_t k = 0; k < read.Keys().size(); ++k) {
            Require(seen.Hash(k) == read.Keys()[k].Hash && seen.Text(k) == read.Key(k).Text(),
                    "an entry differs in the view");
            const std::optional<std::size_t> first = seen.FirstKey(read.Keys()[k].Hash);
            // For hashes A, B, A the lookup made at entry 2 must give 0. This check alone would
            // also accept 2, which the loop below rules out by finding A at entry 0.
            Require(first && *first <= k && read.Keys()[*first].Hash == read.Keys()[k].Hash,
                    "a hash is not found");
            for (std::size_t before = 0; before < *first; ++before)
                Require(read.Keys()[before].Hash != read.Keys()[k].Hash,
                        "a later entry of a hash is found first");
            RequireSameLikeness(seen, k);
        }
    }
}

}  // namespace

// The reader runs first, and its document, outcome or error message becomes the standard for the
// view. The checks after the try block run for accepted, rejected and throwing inputs alike, so a
// partly read document must also keep its invariants and bounds.
void GxtReaderTarget(std::string_view data) {
    GxtDocument doc;
    bool sixteenBitSeen = false;
    ReadObserver observer;
    observer.OnSixteenBitHeader = [&] { sixteenBitSeen = true; };
    std::optional<ReadOutcome> read;
    std::string thrown;
    try {
        const ReadOutcome outcome = ParseGxt(doc, data, observer);
        // `read` stays empty only when ParseGxt throws, which is how the call to RequireViewAgrees
        // tells an error from a rejection.
        read = outcome;
        Require(outcome.Accepted == doc.GxtReadOk, "Accepted differs from GxtReadOk");
        if (!outcome.Accepted) {
            Require(doc.Tables.empty(), "a rejected file left tables");
            Require(!outcome.RejectMessage.empty(), "a rejected file has no message");
        }
        if (outcome.TruncatedTable) {
            const int cut = *outcome.TruncatedTable;
            Require(cut >= 0 && cut < doc.TableCount(), "the cut-short table does not exist");
            // The cut table itself may keep entries. With a cut at table 1 of 4, tables 2 and 3
            // must be empty.
            for (int t = cut + 1; t < doc.TableCount(); ++t) {
                Require(doc.Tables[t].Keys().empty(), "a table after the cut holds entries");
            }
        }
    } catch (const GxtError& error) {
        // Data ended inside a header, size or tag: the document keeps what was read.
        thrown = error.what();
    }
    RequireViewAgrees(data, doc, read ? &*read : nullptr, thrown);
    // Equality checks both directions: a missing notice and a needless one both fail, even when
    // the read ended in an error.
    Require(sixteenBitSeen == HasSixteenBitHeader(data),
            "the 16-bit notice does not follow the header word");
    RequireDocumentInvariants(doc, "after reading");
    RequireBoundedBy(doc, data.size());
}

}  // namespace korvat::fuzz
