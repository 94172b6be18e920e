/*
 * Redraws a counter such as "export 12/340" over itself on one terminal line and blanks it when
 * the object is destroyed. Each finished item calls Advance, which draws only if Wanted agrees.
 */
#include "cli/progress.h"

namespace korvat::cli {
namespace {
constexpr std::size_t kLargeBatch = 200;
constexpr auto kSlowAfter = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

Progress::Progress(std::ostream& err, bool terminal, std::string label, std::size_t total)
    : err_(err),
      terminal_(terminal),
      label_(std::move(label)),
      total_(total),
      start_(Clock::now()),
      lastDrawn_(start_) {}

Progress::~Progress() {
    // Blank the line with spaces: not every Windows console understands escapes.
    if (shown_) err_ << '\r' << std::string(lineLength_, ' ') << '\r' << std::flush;
}

bool Progress::Wanted(Clock::time_point now) const {
    // A batch of 201 shows from its first item; one of 200 only after more than a second.
    return terminal_ && (total_ > kLargeBatch || now - start_ > kSlowAfter);
}

void Progress::Advance() {
    ++done_;
    const auto now = Clock::now();
    if (!Wanted(now)) return;
    // The last item is drawn however recent the previous redraw, so the count ends complete.
    if (shown_ && now - lastDrawn_ < kRedrawEvery && done_ != total_) return;
    const std::string line = label_ + ' ' + std::to_string(done_) + '/' + std::to_string(total_);
    err_ << '\r' << line << std::flush;
    lineLength_ = line.size();
    shown_ = true;
    lastDrawn_ = now;
}

}  // namespace korvat::cli
