#pragma once
// Finding a needle in a long run of stored bytes, as a table that shows each
// stored byte as one screen byte shows them: many texts end to end are
// scanned as one, a few places at a time, instead of text by text.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvat {

class NeedleScan {
  public:
    // `shown` gives the screen byte of each stored byte. A needle may be empty.
    NeedleScan(const std::array<unsigned char, 256>& shown, std::string_view needle);

    std::size_t NeedleSize() const { return needle_.size(); }

    // Where the shown form of `bytes` holds the needle from `from` on: the
    // same answer as shown(bytes).find(needle, from).
    std::size_t FindIn(std::string_view bytes, std::size_t from = 0) const;

  private:
    // One place of the needle and the stored bytes (1 to kMostCodes) that
    // show as its character: a scan first compares these places only.
    static constexpr int kMostCodes = 4;
    struct Probe {
        std::size_t Offset = 0;
        std::array<unsigned char, kMostCodes> Codes{};
        int Count = 0;
    };

    bool MatchesAt(const char* at) const;
    bool ProbesMatchAt(const char* at) const;
    std::size_t FindFrom(std::string_view bytes, std::size_t from) const;

    std::array<unsigned char, 256> shown_;
    std::string needle_;
    bool showable_ = true;  // every character of the needle is shown by some stored byte
    bool probed_ = false;   // some character is shown by at most kMostCodes bytes
    Probe first_, second_;  // the same probe twice when only one place qualifies
};

}  // namespace korvat
