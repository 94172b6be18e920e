#pragma once
// The core's one error policy: failures that the program reports to the user
// (an I/O error with the system's description, or a fixed text such as
// "Unable to create backup file.") are thrown as GxtError. Outcomes that the
// program treats as normal (a rejected file, an import that matched nothing)
// are returned values, never exceptions.
//
// Messages are UTF-8 text meant for the user; they are never file data.

#include <stdexcept>
#include <string>

namespace korvat {

// What a command reports when memory runs out (std::bad_alloc) before it is
// done; the program goes on running.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory: the command was not completed.";

class GxtError : public std::runtime_error {
  public:
    explicit GxtError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace korvat
