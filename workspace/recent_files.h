#pragma once
// The list of recently used GXT files, the first entry on top, and its rules:
// a file that exists comes to the top (swapping places with the former top
// entry when it was already listed), the list keeps at most ten entries after
// such a change, and a file that is gone leaves the list (the last entry takes
// its place). Paths compare without regard to letter case.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace korvat {

inline constexpr std::size_t kMaxRecentFiles = 10;

class RecentFiles {
  public:
    const std::vector<std::filesystem::path>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    const std::filesystem::path& operator[](std::size_t i) const { return entries_[i]; }

    // As the settings file lists them, however many.
    void Assign(std::vector<std::filesystem::path> entries) { entries_ = std::move(entries); }
    void Clear() { entries_.clear(); }

    // Updates the list for a path; true when the file exists (a folder in its
    // place counts as a missing file).
    bool Add(const std::filesystem::path& path);

  private:
    // The first entry naming `path`, letter case ignored; Size() when none.
    std::size_t Find(const std::filesystem::path& path) const;

    std::vector<std::filesystem::path> entries_;
};

// Whether two paths name the same file as the list compares them: equal once
// letters of the Latin, Greek and Cyrillic alphabets are folded to one case.
bool SamePathIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace korvat
