# The changelog script turns CASE/CHANGELOG.md into exactly CASE/changelog, and refuses a project
# version that is not the newest one listed.
execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${CASE}/CHANGELOG.md -DOUT=${OUT} -DPACKAGE=vantoro1
  -DVERSION=0.2.0 "-DMAINTAINER=A Maintainer <a@example.org>" -P ${SCRIPT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "conversion failed: ${err}")
endif()
file(READ ${OUT} got)
file(READ ${CASE}/changelog want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "got:\n${got}\nwanted:\n${want}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${CASE}/CHANGELOG.md -DOUT=${OUT} -DPACKAGE=vantoro1
  -DVERSION=0.1.0 "-DMAINTAINER=A Maintainer <a@example.org>" -P ${SCRIPT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "'0\\.2\\.0', the project's 0\\.1\\.0")
  message(FATAL_ERROR "an older project version was taken: ${status} ${err}")
endif()
