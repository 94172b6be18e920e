/*
 * Both checks walk their documents table by table and entry by entry and pass every comparison to
 * Require, so the first mismatch throws and ends the walk. The caller's `where` opens each
 * message, and the table and entry are added on the way down, so a failure names its place. Sizes
 * are compared before the loops that index by them.
 */
#include "fuzz/document_checks.h"

#include <cstring>
#include <vector>

#include "fuzz/fuzz_check.h"

namespace korvat::fuzz {

namespace {

bool IsPermutation(const std::vector<std::int32_t>& order, std::size_t size) {
    if (order.size() != size) return false;
    std::vector<bool> seen(size, false);
    for (std::int32_t index : order) {
        // A negative index has to be refused before the cast turns it into a huge number, and both
        // bounds must hold before `seen` is indexed. As the sizes are equal, no repeat also means
        // no gap: for size 3, {2, 0, 1} passes and {0, 2, 2} fails at the second 2.
        if (index < 0 || static_cast<std::size_t>(index) >= size || seen[index]) return false;
        seen[index] = true;
    }
    return true;
}

}  // namespace

void RequireDocumentInvariants(const GxtDocument& doc, const std::string& where) {
    Require(doc.TableCount() == static_cast<std::int32_t>(doc.Tables.size()),
            where + ": TableCount differs from the number of tables");
    for (const TTable& table : doc.Tables) {
        const std::string at = where + ": table " + TableName(table);
        Require(table.KeyCount() == static_cast<std::int32_t>(table.Keys.size()),
                at + ": KeyCount differs from the number of keys");
        Require(IsPermutation(table.Order, table.Keys.size()),
                at + ": Order is not a permutation of the keys");
        for (std::size_t k = 0; k < table.Keys.size(); ++k) {
            Require(table.Key(k).Text().find('\0') == std::string::npos,
                    at + ": a text holds a zero byte");
        }
    }
}

void RequireSameContent(const GxtDocument& a, const GxtDocument& b, const std::string& where) {
    Require(a.GxtVersion == b.GxtVersion, where + ": the variant changed");
    // Must come before the loop, which runs to a's size and indexes b with the same t.
    Require(a.Tables.size() == b.Tables.size(), where + ": the number of tables changed");
    for (std::size_t t = 0; t < a.Tables.size(); ++t) {
        const TTable& x = a.Tables[t];
        const TTable& y = b.Tables[t];
        const std::string at = where + ": table " + std::to_string(t);
        // Bytes behind a zero byte count too, which a string comparison would skip.
        Require(std::memcmp(x.Name, y.Name, sizeof x.Name) == 0, at + ": the name changed");
        Require(x.Keys.size() == y.Keys.size(), at + ": the number of entries changed");
        for (std::size_t k = 0; k < x.Keys.size(); ++k) {
            const std::string entry = at + ", entry " + std::to_string(k);
            Require(x.Keys[k].Hash == y.Keys[k].Hash, entry + ": the hash changed");
            Require(x.Key(k).Name() == y.Key(k).Name(), entry + ": the name changed");
            Require(x.Key(k).Text() == y.Key(k).Text(), entry + ": the text changed");
        }
    }
}

}  // namespace korvat::fuzz
