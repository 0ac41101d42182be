# A man page renders under groff with every warning on and says nothing on stderr, and man -l
# shows it (the source and the installed gzipped file) with its NAME section.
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
