#pragma once
// Properties every document must have, whatever file it came from, and a
// comparison of two documents by what the user sees of them.

#include <string>

#include "document/SA_GXT.h"

namespace korvat::fuzz {

// Counts match the vectors, every Order is a permutation of its table's key
// indices, no Text holds a zero byte.
void RequireDocumentInvariants(const GxtDocument& doc, const std::string& where);

// Same variant, same tables (all 8 name bytes), and per entry in key order
// the same hash, name and text.
void RequireSameContent(const GxtDocument& a, const GxtDocument& b, const std::string& where);

}  // namespace korvat::fuzz
