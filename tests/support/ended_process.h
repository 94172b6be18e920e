#pragma once
// The id of a process that has ended, for tests of what this program leaves
// behind when it is killed (POSIX only: it takes fork).

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace korvat::testing {

inline std::string EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

}  // namespace korvat::testing
#endif
