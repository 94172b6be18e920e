#pragma once
// The one conversion between the program's Windows-1251 bytes and screen
// text. Every byte value has a character of its own, so bytes -> QString ->
// bytes gives back exactly the bytes. A character without a byte becomes '?'.
//
// The text box is read as a Windows rich text box gives its text: lines joined
// by CR LF. Writing to it takes CR LF, a lone CR or a lone LF as a line break.

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace korvat::ui {

QString BytesToQString(std::string_view bytes);
std::string QStringToBytes(const QString& text);

// True when every character of the text has a Windows-1251 byte.
bool FitsCp1251(const QString& text);

std::string TextBoxBytes(const QPlainTextEdit& box);
void SetTextBoxBytes(QPlainTextEdit& box, std::string_view bytes);

}  // namespace korvat::ui
