# Third-party packages, all from Debian (scripts/setup.sh installs them).

# vsf_require_package(NAME DEBIAN_PACKAGE [find_package arguments...])
# find_package for a dependency of something we deliver: when it is missing, configuring stops
# with a message that names the Debian package to install, so nothing goes unbuilt unnoticed.
macro(vsf_require_package name debian_package)
  find_package(${name} ${ARGN} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR
      "${name} not found: install the Debian package ${debian_package} "
      "(scripts/setup.sh installs every package the build needs).")
  endif()
endmacro()

if(VSF_BUILD_TESTS)
  if(WIN32)
    # The Linux GoogleTest cannot link into Windows programs: build it from its sources.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    # Recent GoogleTest sources name their targets GTest::... themselves.
    foreach(target gtest gtest_main gmock)
      if(NOT TARGET GTest::${target})
        add_library(GTest::${target} ALIAS ${target})
      endif()
    endforeach()
  else()
    vsf_require_package(GTest libgtest-dev)
  endif()
  include(GoogleTest)
endif()
