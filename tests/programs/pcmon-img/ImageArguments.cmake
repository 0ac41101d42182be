# pcmon-image's refusals: each row is the arguments (| between them), the status and the message's
# start; then the cases it must write. IMAGER: the program; VERSION: the project's; WORK: a scratch folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/ok.pcm "cmos 09\n")
# Cases the check must take or refuse, cut into lines as the interpreter cuts them.
string(ASCII 26 ctrl_z)
string(REPEAT "#" 4096 longest)
file(WRITE ${WORK}/bad.pcm "bogus line\n")
file(WRITE ${WORK}/power.pcm "# the driver\npower 03\nboot 2000-01-01 00:00:00\n")
file(WRITE ${WORK}/int18.pcm "boot 2000-01-01 00:00:00\nint 1a ax=0200\nint 18\n")
file(WRITE ${WORK}/int19.pcm "boot 2000-01-01 00:00:00\nint 19 ax=0000\n")
file(WRITE ${WORK}/toolong.pcm "cmos 09\n${longest}#\n")
file(WRITE ${WORK}/nolf.pcm "cmos 09\nwait 1 fortnight")
file(WRITE ${WORK}/longest.pcm "${longest}\ncmos 09")
file(WRITE ${WORK}/crlf.pcm "boot 2000-01-01 00:00:00\r\ncmos 09\r\nint 21 ax=2a00\r\n")
file(WRITE ${WORK}/ctrlz.pcm "cmos 09\n${ctrl_z}bogus line\n")
set(rows
  "-o|x.img|bad.pcm@2@pcmon-image: bad.pcm: line 1: unknown command"
  "-o|x.img|power.pcm@2@pcmon-image: power.pcm: line 2: power: a real PC's power driver is whatever is loaded"
  "-o|x.img|int18.pcm@2@pcmon-image: int18.pcm: line 3: int: that call ends the program"
  "-o|x.img|int19.pcm@2@pcmon-image: int19.pcm: line 2: int: that call ends the program"
  "-o|x.img|toolong.pcm@2@pcmon-image: toolong.pcm: line 2: longer than 4096 characters"
  "-o|x.img|ok.pcm|nolf.pcm@2@pcmon-image: nolf.pcm: line 2: wait unit must be"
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
# Every refused case is named, not only the first.
execute_process(COMMAND ${IMAGER} -o x.img bad.pcm ok.pcm int19.pcm WORKING_DIRECTORY ${WORK} ERROR_VARIABLE err)
if(NOT err STREQUAL "pcmon-image: bad.pcm: line 1: unknown command\npcmon-image: int19.pcm: line 2: int: that call ends the program\n")
  message(STATUS "two refused cases: '${err}'")
  set(failed TRUE)
endif()
foreach(good "ok.pcm" "longest.pcm|crlf.pcm|ctrlz.pcm" "--no-check|bad.pcm|power.pcm")
  string(REPLACE "|" ";" args "${good}")
  file(REMOVE ${WORK}/x.img)
  execute_process(COMMAND ${IMAGER} -o x.img ${args} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err)
  set(size 0)
  if(EXISTS ${WORK}/x.img)
    file(SIZE ${WORK}/x.img size)
  endif()
  if(NOT status EQUAL 0 OR NOT size EQUAL 1474560)
    message(STATUS "${good}: status ${status}, ${size} bytes, '${err}'")
    set(failed TRUE)
  endif()
endforeach()
execute_process(COMMAND ${IMAGER} --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "pcmon-image (vantoro1) ${VERSION}\n")
  message(STATUS "--version: status ${status}, '${out}'")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "pcmon-image's arguments")
endif()
