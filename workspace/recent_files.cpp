#include "workspace/recent_files.h"

#include <algorithm>
#include <system_error>

namespace korvat {
namespace {

// The lower case of a letter of the alphabets file names here are written in.
char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // Latin-1, not the sign ×
    if (c >= 0x0100 && c <= 0x0137) return c | 1;    // Latin Extended-A, upper even
    if (c >= 0x0139 && c <= 0x0148) return (c & 1) ? c + 1 : c;
    if (c >= 0x014A && c <= 0x0177) return c | 1;
    if (c == 0x0178) return 0x00FF;
    if (c >= 0x0179 && c <= 0x017E) return (c & 1) ? c + 1 : c;
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;  // Greek
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;                 // Cyrillic Ѐ..Џ
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;                 // А..Я
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x04FF))
        return c | 1;
    return c;
}

// A folder that took the place of a recent file is no file to open.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool SamePathIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::u16string left = a.u16string();
    const std::u16string right = b.u16string();
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::size_t RecentFiles::Find(const std::filesystem::path& path) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (SamePathIgnoringCase(entries_[i], path)) return i;
    return entries_.size();
}

bool RecentFiles::Add(const std::filesystem::path& path) {
    const std::size_t found = Find(path);
    const bool listed = found < entries_.size();
    if (!IsFile(path)) {
        if (listed) {
            std::swap(entries_[found], entries_.back());
            entries_.pop_back();
        }
        return false;
    }
    if (listed && found == 0) return true;  // already on top: no change
    if (listed)
        std::swap(entries_[0], entries_[found]);
    else
        entries_.insert(entries_.begin(), path);
    if (entries_.size() > kMaxRecentFiles) entries_.resize(kMaxRecentFiles);
    return true;
}

}  // namespace korvat
