#pragma once
// How a fuzz target reports a broken property: it throws PropertyViolation,
// which nothing in the program catches. Under libFuzzer the driver prints the
// message and aborts, so the input is saved as a finding; when the corpus is
// replayed as a unit test, the test fails with the same message.

#include <stdexcept>
#include <string>

namespace korvat::fuzz {

class PropertyViolation : public std::logic_error {
  public:
    explicit PropertyViolation(const std::string& what) : std::logic_error(what) {}
};

inline void Require(bool holds, const std::string& property) {
    if (!holds) throw PropertyViolation(property);
}

}  // namespace korvat::fuzz
