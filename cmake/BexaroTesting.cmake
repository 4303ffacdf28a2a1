# One helper registers every GoogleTest executable: bexaro_add_test(Name SOURCES ... LIBS ...).
find_package(GTest REQUIRED)
include(GoogleTest)

function(bexaro_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main bexaro_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
endfunction()
