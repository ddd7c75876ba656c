# vsf_add_test(NAME SOURCES files... LIBS targets... [RESOURCE_LOCK name])
# One GoogleTest program per area, with the shared test support (tests/support); its cases become
# CTest tests (run through Wine when cross-built). RESOURCE_LOCK keeps the cases from running
# beside other tests that hold the same lock.
function(vsf_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vsf_test_support GTest::gtest_main GTest::gmock)
  set(properties)
  if(ARG_RESOURCE_LOCK)
    set(properties PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 ${properties})
endfunction()
