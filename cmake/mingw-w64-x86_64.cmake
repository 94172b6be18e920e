# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# so that std::thread and friends work).
#
# The compiler runtime (libstdc++, libgcc, winpthreads) is linked one way for
# a whole build, set by KORVAT_MINGW_RUNTIME:
#   static  (default) each program carries its own copy: the core, its tests
#           and korvat-gxt built alone need no DLL beside them.
#   shared  every program and DLL loads the one libstdc++-6.dll,
#           libgcc_s_seh-1.dll and libwinpthread-1.dll shipped beside them.
#           Qt's DLLs are built this way, so anything that loads them must be
#           too: two copies of libstdc++ in one process (a program's own and
#           the one Qt loads) do not share exceptions, allocations or locale.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVAT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVAT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVAT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVAT_MINGW_TRIPLET}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KORVAT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(KORVAT_MINGW_RUNTIME static CACHE STRING "How the compiler runtime is linked: static or shared")
set_property(CACHE KORVAT_MINGW_RUNTIME PROPERTY STRINGS static shared)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVAT_MINGW_RUNTIME)
if(KORVAT_MINGW_RUNTIME STREQUAL "static")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
elseif(NOT KORVAT_MINGW_RUNTIME STREQUAL "shared")
  message(FATAL_ERROR "KORVAT_MINGW_RUNTIME must be static or shared, not '${KORVAT_MINGW_RUNTIME}'")
endif()

# ctest runs the test programs through Wine; test discovery happens when the
# tests run, so building never needs Wine.
find_program(KORVAT_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KORVAT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVAT_WINE})
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
