// The document value and the small helpers every command shares.

#include <cstring>

#include "document/SA_GXT.h"

namespace korvat {

const char* const kBadHeaderMessage =
    "Не правильный заголовок GXT файла.\r\n"
    "Программа работает только с GXT файлами GTA SA и GTAIV.";
const char* const kNoTablMessage = "Ваши Вирусы программа читать не будет. :)";

GxtDocument& TheDocument() {
    static GxtDocument document;
    return document;
}

std::string TableName(const TTable& table) {
    const void* zero = std::memchr(table.Name, 0, sizeof table.Name);
    const std::size_t length =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - table.Name)
                        : sizeof table.Name;
    return std::string(table.Name, length);
}

bool IsSixteenBit(const GxtDocument& doc) { return doc.GxtVersion == kGxtVersionIV; }

std::string HexKeyName(std::uint32_t hash) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[8];
    int start = 8;
    do {
        buffer[--start] = kDigits[hash & 0xF];
        hash >>= 4;
    } while (hash != 0);
    if (start == 7) buffer[--start] = '0';
    return std::string(buffer + start, buffer + 8);
}

void ClearGxt(GxtDocument& doc) {
    doc.Tables.clear();
    doc.Tables.shrink_to_fit();
    doc.TableCount = 0;
    doc.GxtReadOk = true;
}

}  // namespace korvat
