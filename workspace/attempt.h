#pragma once
// One step of a workspace command: an I/O error or a failure to allocate
// becomes an Error notice, and the command goes on to its end.

#include <new>

#include "base/errors.h"
#include "workspace/notice.h"

namespace korvat {

// What the window shows when a command of its own ran out of memory.
inline Notice OutOfMemoryNotice() { return {Notice::Kind::Error, kOutOfMemoryMessage}; }

// False when the step failed.
template <class Step>
bool Attempt(Notices& shown, Step&& step) {
    try {
        step();
        return true;
    } catch (const GxtError& error) {
        shown.push_back({Notice::Kind::Error, error.what()});
    } catch (const std::bad_alloc&) {
        shown.push_back({Notice::Kind::Error, kOutOfMemoryMessage});
    }
    return false;
}

}  // namespace korvat
