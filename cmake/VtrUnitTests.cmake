# vtr_add_unit_tests(<name> SOURCES <file>... [LIBS <target>...])
# One program of a module's unit tests: the sources with GoogleTest's main, linked with LIBS, the
# test folder on its include path (every layer it links brings its own include root), every test
# registered with the label unit.
function(vtr_add_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "vtr_add_unit_tests(${name}): no SOURCES")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${name} PROPERTIES LABELS unit)
endfunction()
