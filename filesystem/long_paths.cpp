#include "filesystem/long_paths.h"

#include <vector>

namespace korvat::files {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The names of `rest` joined by '\', with "." dropped and ".." taking the
// name before it away (never the root's).
std::wstring Normalized(std::wstring_view rest) {
    std::vector<std::wstring_view> names;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        std::size_t end = pos;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::wstring_view name = rest.substr(pos, end - pos);
        if (name == L"..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != L".") {
            names.push_back(name);
        }
        pos = end + 1;
    }
    std::wstring joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += L'\\';
        joined += names[i];
    }
    // A trailing separator names the same folder; keep it for the caller.
    if (!rest.empty() && IsSeparator(rest.back()) && !joined.empty()) joined += L'\\';
    return joined;
}

}  // namespace

std::wstring ExtendedLengthPath(std::wstring_view path) {
    if (path.size() < kLongPathFrom) return std::wstring(path);
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]))
        return L"\\\\?\\" + std::wstring(path.substr(0, 2)) + L"\\" + Normalized(path.substr(3));
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // "\\?\" and "\\.\" are already literal; anything else is a share.
        if (path.size() >= 3 && (path[2] == L'?' || path[2] == L'.')) return std::wstring(path);
        const std::wstring share = Normalized(path.substr(2));
        if (share.find(L'\\') == std::wstring::npos) return std::wstring(path);  // no share name
        return L"\\\\?\\UNC\\" + share;
    }
    return std::wstring(path);
}

}  // namespace korvat::files
