#include "document/document_check.h"

#include <cstdint>

#include "document/gxt_store.h"

namespace korvat {

namespace {

// Where a name reference other than kHexName lies, and how many bytes from
// there must be in the store: a length word and the name, or at least the
// first byte of a name ended by its zero byte.
bool NameInStore(const GxtStore& store, std::uint32_t reference) {
    const std::uint32_t position = reference & ~kZeroEndedName;
    if ((reference & kZeroEndedName) != 0) return store.Holds(position, 1);
    return store.Holds(position, sizeof(std::uint32_t)) &&
           store.Holds(position, sizeof(std::uint32_t) + store.NameAt(reference).size());
}

void CheckEntry(const TTable& table, std::size_t k, const std::string& at,
                std::vector<std::string>& broken) {
    const TGxtKey& key = table.Keys()[k];
    const std::string entry = at + ", entry " + std::to_string(k);
    const GxtStore* store = table.Store().get();
    if (key.TextLength > 0) {
        if (store == nullptr || !store->Holds(key.TextStart, key.TextLength))
            broken.push_back(entry + ": the text lies outside the store");
        else if (table.Key(k).Text().find('\0') != std::string_view::npos)
            broken.push_back(entry + ": the text holds a zero byte");
    }
    if (key.NameRef != kHexName && (store == nullptr || !NameInStore(*store, key.NameRef)))
        broken.push_back(entry + ": the name lies outside the store");
}

}  // namespace

std::vector<std::string> CheckDocument(const GxtDocument& doc) {
    std::vector<std::string> broken;
    for (std::size_t t = 0; t < doc.Tables.size(); ++t) {
        const TTable& table = doc.Tables[t];
        const std::string at = "table " + std::to_string(t) + " (" + TableName(table) + ")";
        if (!IsPermutationOf(table.Order(), table.Keys().size()))
            broken.push_back(at + ": the display order is not a permutation of the entries");
        for (std::size_t k = 0; k < table.Keys().size(); ++k) CheckEntry(table, k, at, broken);
    }
    return broken;
}

}  // namespace korvat
