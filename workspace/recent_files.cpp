#include "workspace/recent_files.h"

#include <algorithm>
#include <system_error>

namespace korvat {
namespace {

// How the capitals of a range of letters turn into their lower case.
enum class Fold { Plus20, Plus50, SetLowBit, OddPlusOne };

struct FoldRange {
    char16_t First;
    char16_t Last;
    Fold Rule;
};

// The capitals of the alphabets file names here are written in: Latin,
// Latin-1 (not the sign ×), Latin Extended-A, Greek, Cyrillic Ѐ..Џ, А..Я and
// the later Cyrillic pairs.
constexpr FoldRange kFoldRanges[] = {
    {u'A', u'Z', Fold::Plus20},         {0x00C0, 0x00D6, Fold::Plus20},
    {0x00D8, 0x00DE, Fold::Plus20},     {0x0100, 0x0137, Fold::SetLowBit},
    {0x0139, 0x0148, Fold::OddPlusOne}, {0x014A, 0x0177, Fold::SetLowBit},
    {0x0179, 0x017E, Fold::OddPlusOne}, {0x0391, 0x03A1, Fold::Plus20},
    {0x03A3, 0x03AB, Fold::Plus20},     {0x0400, 0x040F, Fold::Plus50},
    {0x0410, 0x042F, Fold::Plus20},     {0x0460, 0x0481, Fold::SetLowBit},
    {0x048A, 0x04BF, Fold::SetLowBit},  {0x04D0, 0x04FF, Fold::SetLowBit},
};

// The lower case of a letter of those alphabets.
char16_t FoldCase(char16_t c) {
    if (c == 0x0178) return 0x00FF;  // Ÿ
    for (const FoldRange& range : kFoldRanges) {
        if (c < range.First || c > range.Last) continue;
        switch (range.Rule) {
            case Fold::Plus20:
                return static_cast<char16_t>(c + 0x20);
            case Fold::Plus50:
                return static_cast<char16_t>(c + 0x50);
            case Fold::SetLowBit:
                return static_cast<char16_t>(c | 1);
            case Fold::OddPlusOne:
                return (c & 1) ? static_cast<char16_t>(c + 1) : c;
        }
    }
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
