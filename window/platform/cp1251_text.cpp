#include "window/platform/cp1251_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <array>

#include "transcoding/cp1251.h"

namespace korvat::ui {

QString BytesToQString(std::string_view bytes) {
    static const std::array<char16_t, 256> kCharacters = [] {
        std::array<char16_t, 256> characters{};
        for (int byte = 0; byte < 256; ++byte)  // every byte maps into the BMP
            characters[byte] =
                static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
        return characters;
    }();
    // Filled in place: the list of a large table converts tens of thousands
    // of names (with each name read without a copy, choosing the 50,000-row
    // table went from 14.8 to 8.6 ms).
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* to = text.data();
    for (const char byte : bytes) *to++ = QChar(kCharacters[static_cast<unsigned char>(byte)]);
    return text;
}

std::string QStringToBytes(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        unsigned char byte = '?';
        if (!UnicodeToCp1251(c.unicode(), byte)) byte = '?';
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

bool FitsCp1251(const QString& text) {
    unsigned char byte = 0;
    for (const QChar c : text)
        if (!UnicodeToCp1251(c.unicode(), byte)) return false;
    return true;
}

std::string TextBoxBytes(const QPlainTextEdit& box) {
    // The raw text: toPlainText() would turn no-break spaces (byte 0xA0)
    // into plain spaces.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QStringToBytes(text);
}

void SetTextBoxBytes(QPlainTextEdit& box, std::string_view bytes) {
    QString text = BytesToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setPlainText(text);
}

}  // namespace korvat::ui
