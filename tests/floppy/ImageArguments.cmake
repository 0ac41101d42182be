# pcmon-image's refusals: each row is the arguments (| between them), the status and the message's
# start. IMAGER: the program; WORK: a scratch folder holding ok.pcm.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/ok.pcm "cmos 09\n")
set(rows
  "ok.pcm@2@pcmon-image: no -o IMAGE"
  "-o|x.img@2@pcmon-image: no CASE"
  "-o@2@pcmon-image: -o needs a file"
  "--frob|-o|x.img|ok.pcm@2@pcmon-image: unknown option --frob"
  "-o|x.img|missing.pcm@1@pcmon-image: cannot read missing.pcm"
  "-o|x.img|.@1@pcmon-image: cannot read ."
  "-o|nodir/x.img|ok.pcm@1@pcmon-image: cannot write nodir/x.img"
  "-o|/dev/full|ok.pcm@1@pcmon-image: cannot write /dev/full"
  "-o|x.img|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm|ok.pcm@2@pcmon-image: at most 10 scripts")
set(failed FALSE)
foreach(row ${rows})
  string(REPLACE "@" ";" parts "${row}")
  list(GET parts 0 args)
  list(GET parts 1 want_status)
  list(GET parts 2 want_message)
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${IMAGER} ${args} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  string(FIND "${err}" "${want_message}" at)
  if(NOT status EQUAL want_status OR NOT at EQUAL 0)
    message(STATUS "${args}: status ${status}, message '${err}'; expected ${want_status}, '${want_message}'")
    set(failed TRUE)
  endif()
endforeach()
if(NOT EXISTS /dev/full)
  message(STATUS "a refused write took /dev/full with it")
  set(failed TRUE)
endif()
if(EXISTS ${WORK}/x.img)
  message(STATUS "a refused run left x.img behind")
  set(failed TRUE)
endif()
execute_process(COMMAND ${IMAGER} -o x.img ok.pcm WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
file(SIZE ${WORK}/x.img size)
if(NOT status EQUAL 0 OR NOT size EQUAL 1474560)
  message(STATUS "a good run: status ${status}, ${size} bytes")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "pcmon-image's arguments")
endif()
