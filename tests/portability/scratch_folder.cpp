#include "scratch_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace korvat::testing {

CyrillicFolder::CyrillicFolder() : path_(root_.Path() / u8"Корват" / u8"Папка с текстами") {
    std::filesystem::create_directories(path_);
}

CyrillicFolder::~CyrillicFolder() {
    // A test may have taken the folder's permissions away; the root folder
    // could not be removed then.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
}

bool PermissionsAreIgnored() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

}  // namespace korvat::testing
