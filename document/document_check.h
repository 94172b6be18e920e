#pragma once
// The rules every document keeps, whatever made it, stated once: tests and
// fuzz targets check a document against them after an operation.
//
// - every table's Order() is a permutation of its entries' indices;
// - every text and every key name given to an entry lies whole in the
//   table's store;
// - no text holds a zero byte (the byte that ends a text in the file).

#include <string>
#include <vector>

#include "document/SA_GXT.h"

namespace korvat {

// The rules the document breaks, one line each ("table 0 (MAIN), entry 3:
// the text lies outside the store"); empty when it keeps them all.
std::vector<std::string> CheckDocument(const GxtDocument& doc);

}  // namespace korvat
