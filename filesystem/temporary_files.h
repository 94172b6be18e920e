#pragma once
// Names of the temporary files a save makes beside the user's file:
// "<name>.tmp-<process id>-<counter>", the name shortened where it would not
// fit the system's 255-character limit. Internal to filesystem/.

#include "filesystem/file_io.h"

namespace korvat::files::detail {

// A name beside `path` that no other save (of this process or another) uses.
Path TemporaryNameBeside(const Path& path);

}  // namespace korvat::files::detail
