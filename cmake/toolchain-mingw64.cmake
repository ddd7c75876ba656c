# Cross-build for 64-bit Windows with MinGW-w64; programs run under Wine (the cross-compiling
# emulator), so CTest runs the Windows tests on this machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix variants: the -win32 ones have no std::thread or std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# Programs from the build machine; libraries, headers and packages only from the MinGW root, so
# that no Linux library (such as the Linux GoogleTest) is ever picked up.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# /usr/bin/wine is a wrapper script; the loader itself starts faster and passes exit codes on.
if(EXISTS /usr/lib/wine/wine64)
  set(vsf_wine /usr/lib/wine/wine64)
else()
  set(vsf_wine wine)
endif()
# Through scripts/wine-run.sh, which starts once more a program that Wine failed to start.
get_filename_component(vsf_wine_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${vsf_wine_run} ${vsf_wine})
