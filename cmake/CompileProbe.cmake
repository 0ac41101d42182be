# vtr_compile_probe(<result> <source> FLAGS <flag>...)
# Compiles source at configure time with the C++ compiler and flags: result is empty when it
# compiles, else the compiler's first error line (or its status), for a configure line that says
# why something is left out.
function(vtr_compile_probe result source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FLAGS")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${arg_FLAGS} -c ${source} -o ${source}.o
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  set(first_error "")
  if(NOT status EQUAL 0)
    string(REGEX MATCH "[^\n]*error[^\n]*" first_error "${errors}")
    if(NOT first_error)
      set(first_error "status ${status}")
    endif()
  endif()
  set(${result} "${first_error}" PARENT_SCOPE)
endfunction()
