#pragma once
// The document's rules (document/document_check.h) as a fuzz property, and a
// comparison of two documents by what the user sees of them.

#include <string>

#include "document/SA_GXT.h"

namespace korvat::fuzz {

// Fails with the first rule CheckDocument finds broken.
void RequireDocumentInvariants(const GxtDocument& doc, const std::string& where);

// Same variant, same tables (all 8 name bytes), and per entry in key order
// the same hash, name and text.
void RequireSameContent(const GxtDocument& a, const GxtDocument& b, const std::string& where);

}  // namespace korvat::fuzz
