/*
 * Turns a broken document rule, or the first difference between two documents, into a
 * PropertyViolation whose message runs from the caller's `where` down to the table and entry.
 */
#include "fuzz/document_checks.h"

#include <cstring>
#include <vector>

#include "document/document_check.h"
#include "fuzz/fuzz_check.h"

namespace korvat::fuzz {

void RequireDocumentInvariants(const GxtDocument& doc, const std::string& where) {
    const std::vector<std::string> broken = CheckDocument(doc);
    // The message is built even when nothing is broken, and front() on an empty vector is
    // undefined, hence the inner test.
    Require(broken.empty(), where + ": " + (broken.empty() ? std::string() : broken.front()));
}

void RequireSameContent(const GxtDocument& a, const GxtDocument& b, const std::string& where) {
    Require(a.GxtVersion == b.GxtVersion, where + ": the variant changed");
    Require(a.Tables.size() == b.Tables.size(), where + ": the number of tables changed");
    // Require has thrown if the sizes differ, so `t` is a valid index in both documents.
    for (std::size_t t = 0; t < a.Tables.size(); ++t) {
        const TTable& x = a.Tables[t];
        const TTable& y = b.Tables[t];
        const std::string at = where + ": table " + std::to_string(t);
        // Bytes after a terminator count too.
        Require(std::memcmp(x.Name, y.Name, sizeof x.Name) == 0, at + ": the name changed");
        Require(x.Keys().size() == y.Keys().size(), at + ": the number of entries changed");
        for (std::size_t k = 0; k < x.Keys().size(); ++k) {
            const std::string entry = at + ", entry " + std::to_string(k);
            Require(x.Keys()[k].Hash == y.Keys()[k].Hash, entry + ": the hash changed");
            Require(x.Key(k).Name() == y.Key(k).Name(), entry + ": the name changed");
            Require(x.Key(k).Text() == y.Key(k).Text(), entry + ": the text changed");
        }
    }
}

}  // namespace korvat::fuzz
