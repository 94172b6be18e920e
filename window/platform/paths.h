#pragma once
// The one place where screen text and file-system paths meet: QString to
// std::filesystem::path and back, without going through a code page, so that
// folders named in Cyrillic work on every system.

#include <QString>
#include <filesystem>

namespace korvat::ui {

inline std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

inline QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace korvat::ui
