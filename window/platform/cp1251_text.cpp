#include "window/platform/cp1251_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "transcoding/cp1251.h"

namespace korvat::ui {

QString BytesToQString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const char32_t code = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        text.append(QChar(static_cast<char16_t>(code)));  // every byte maps into the BMP
    }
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
