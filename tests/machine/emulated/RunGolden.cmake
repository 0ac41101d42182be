# Runs PCMON < SCRIPT and compares standard output with NAME.expected. When NAME.err exists the
# run must end with status 2 and that exact error output; otherwise with status 0 and no error output.
cmake_minimum_required(VERSION 3.25)
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)

execute_process(COMMAND ${PCMON} INPUT_FILE ${SCRIPT} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status TIMEOUT 30)
file(READ ${dir}/${name}.expected expected)

set(expected_err "")
set(expected_status 0)
if(EXISTS ${dir}/${name}.err)
  file(READ ${dir}/${name}.err expected_err)
  set(expected_status 2)
endif()

set(failed FALSE)
if(NOT "${out}" STREQUAL "${expected}")
  message(STATUS "standard output differs from ${name}.expected; it was:\n${out}")
  set(failed TRUE)
endif()
if(NOT "${err}" STREQUAL "${expected_err}")
  message(STATUS "error output was:\n${err}\nexpected:\n${expected_err}")
  set(failed TRUE)
endif()
if(NOT "${status}" STREQUAL "${expected_status}")
  message(STATUS "exit status ${status}, expected ${expected_status}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "golden script ${name} failed")
endif()
