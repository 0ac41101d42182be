# A man page renders under groff with every warning on and says nothing on stderr, and man -l
# shows it (the source and the installed gzipped file) with its NAME section. Its SEE ALSO names
# each other page of the project (ALL: their names, as vantoro1.1) once, and not itself.
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE} RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE}: status ${status}\n${warnings}")
endif()
foreach(file ${PAGE} ${PAGE_GZ})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8 ${MAN} -l ${file}
    RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
  get_filename_component(name ${PAGE} NAME_WE)
  # The footer names the project's version.
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT shown MATCHES "NAME\n +${name} +- "
     OR NOT shown MATCHES "\nvantoro1 ${VERSION} ")
    message(FATAL_ERROR "man -l ${file}: status ${status}\n${warnings}\n${shown}")
  endif()
endforeach()

file(READ ${PAGE} source)
string(REGEX MATCH "\n\\.SH SEE ALSO\n.*" see_also "${source}")
get_filename_component(self ${PAGE} NAME)
foreach(page ${ALL})
  string(REGEX MATCH "^(.*)\\.([0-9])$" _ "${page}")
  string(REPLACE "-" "\\\\?-" escaped "${CMAKE_MATCH_1}") # a hyphen as - or \-
  string(REGEX MATCHALL "\n\\.BR ${escaped} \\(${CMAKE_MATCH_2}\\)" refs "${see_also}")
  list(LENGTH refs count)
  if(page STREQUAL self)
    set(want 0)
  else()
    set(want 1)
  endif()
  if(NOT count EQUAL want)
    message(FATAL_ERROR "${self}: SEE ALSO names ${page} ${count} times, not ${want}:${see_also}")
  endif()
endforeach()
