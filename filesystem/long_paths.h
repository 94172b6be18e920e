#pragma once
// Paths longer than Windows' old limit of 260 characters (MAX_PATH). The
// manifest says the programs can take them, but Windows honours that only
// where the system allows long paths; the extended form ("\\?\C:\..." or
// "\\?\UNC\server\share\...") works everywhere. Every system call of the
// file layer on Windows gets its path through ExtendedLengthPath.
//
// The rule is plain text, testable on any system: the extended form is
// taken literally by Windows, so the path is made what Windows would make of
// it first: '/' becomes '\', repeated separators one, "." and ".." resolved.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvat::files {

// From this length on a path is given in the extended form: the longest a
// folder may have (MAX_PATH less room for an 8.3 name) keeps creating
// folders and files in it within the limit.
inline constexpr std::size_t kLongPathFrom = 248;

// `path`, absolute, in the extended form when it is at least kLongPathFrom
// characters long and names a drive ("C:\...") or a share ("\\server\share\...");
// any other path (short, relative, already extended, a device) unchanged.
std::wstring ExtendedLengthPath(std::wstring_view path);

}  // namespace korvat::files
