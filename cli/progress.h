#pragma once
// Progress of a long batch on standard error: shown only on a terminal, and
// only when the batch is large or has already taken a while, so that scripts
// and short runs see nothing.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace korvat::cli {

class Progress {
  public:
    Progress(std::ostream& err, bool terminal, std::string label, std::size_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // One more item done.
    void Advance();

  private:
    using Clock = std::chrono::steady_clock;
    bool Wanted(Clock::time_point now) const;

    std::ostream& err_;
    bool terminal_;
    std::string label_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool shown_ = false;
    std::size_t lineLength_ = 0;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
};

}  // namespace korvat::cli
