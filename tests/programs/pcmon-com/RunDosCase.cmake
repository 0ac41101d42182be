# Runs one case with PCMON.COM on a DOS and under the host's pcmon, and compares them.
#   COM, PCMON: the programs; CASE: the script; WORK: a scratch folder; and either DOSBOX (DOSBox,
#   its own DOS) or MACHINE (qemu or bochs), RUNNER (scripts/freedos/run.sh) and IMAGE (a DOS boot
#   floppy): the same batch file run from AUTOEXEC.BAT, its files copied back off the floppy.
# Comment lines of the case say what to compare:
#   # dos: same        the output, the message and the status are pcmon's, to the letter
#   # dos: format      line for line the same kind of line as pcmon's (digits aside), same status
#   # dos: prefix      pcmon's output up to where PCMON.COM stopped, to the letter
#   # dos: keep        run with /K: the clocks stay as the script left them
#   # dos-error: TEXT  the message PCMON.COM must give (where the emulated PC runs the line)
#   # dos-status: N    the status PCMON.COM must give (with a dos-error, 2 unless given; without
#                      one, no message)
# (Lines after a NUL byte are not seen here: CMake's strings end at one.)
# Every case also reads DOS's date before and after the run: without /K it must be given back.
cmake_minimum_required(VERSION 3.25)
get_filename_component(name ${CASE} NAME_WE)
set(dir ${WORK}/${name})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/c)

file(READ ${CASE} script)
string(REGEX MATCH "# dos: (same|format|prefix)" kind "${script}")
set(kind ${CMAKE_MATCH_1})
string(FIND "${script}" "# dos: keep" keep_at)
string(REGEX MATCH "# dos-error: ([^\n]*)" dos_error "${script}")
set(dos_error ${CMAKE_MATCH_1})
set(dos_status_given "")
if(script MATCHES "# dos-status: ([0-9])")
  set(dos_status_given ${CMAKE_MATCH_1})
endif()
if(NOT kind)
  message(FATAL_ERROR "${name}: no '# dos: same|format|prefix' line")
endif()

# Byte for byte (CMake's strings end at a NUL); readings.pcm has DOS's CR LF line ends.
file(COPY_FILE ${CASE} ${dir}/c/CASE.TXT)
file(WRITE ${dir}/c/DATE.TXT "int 21 ax=2a00\r\n")
file(COPY ${COM} DESTINATION ${dir}/c)
set(options "")
if(keep_at GREATER -1)
  set(options "/K ")
endif()
file(WRITE ${dir}/c/RUN.BAT
  "@echo off\r\nPCMON.COM < DATE.TXT > BEFORE.OUT\r\n"
  "PCMON.COM ${options}/E:ERR.TXT < CASE.TXT > OUT.TXT\r\n"
  "if errorlevel 3 goto three\r\nif errorlevel 2 goto two\r\nif errorlevel 1 goto one\r\necho 0> ST.TXT\r\ngoto done\r\n"
  ":three\r\necho 3> ST.TXT\r\ngoto done\r\n"
  ":two\r\necho 2> ST.TXT\r\ngoto done\r\n:one\r\necho 1> ST.TXT\r\n"
  ":done\r\nPCMON.COM < DATE.TXT > AFTER.OUT\r\n")
set(results OUT.TXT ST.TXT BEFORE.OUT AFTER.OUT)
if(MACHINE)
  set(dos "${MACHINE} and the DOS floppy")
  file(WRITE ${dir}/lines "CALL RUN.BAT\n")
  set(gets "")
  foreach(f ${results} ERR.TXT)
    list(APPEND gets -g ${f})
  endforeach()
  # A fixed start, so that no midnight falls between the two readings of DOS's date.
  execute_process(COMMAND ${RUNNER} -s 2024-06-15T12:00:00 -l 100 ${gets} ${MACHINE} ${IMAGE} ${dir}/machine ${dir}/lines
                          ${COM} ${dir}/c/CASE.TXT ${dir}/c/DATE.TXT ${dir}/c/RUN.BAT
                  ERROR_VARIABLE run_err RESULT_VARIABLE run_status TIMEOUT 130)
  if(NOT run_status EQUAL 0)
    message(FATAL_ERROR "${name}: ${dos} (status ${run_status}): ${run_err}")
  endif()
  foreach(f ${results} ERR.TXT)
    file(RENAME ${dir}/machine/${f} ${dir}/c/${f})
  endforeach()
else()
  set(dos DOSBox)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../support/run-dosbox.sh -l 120 ${DOSBOX} ${dir}
                  RESULT_VARIABLE dosbox_status)
  foreach(f ${results})
    if(NOT EXISTS ${dir}/c/${f})
      message(FATAL_ERROR "${name}: DOSBox (status ${dosbox_status}) left no ${f}")
    endif()
  endforeach()
endif()
function(read_dos file var)
  set(text "")
  if(EXISTS ${file})
    file(READ ${file} text)
    string(REPLACE "\r\n" "\n" text "${text}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
read_dos(${dir}/c/OUT.TXT dos_out)
read_dos(${dir}/c/ERR.TXT dos_err)
read_dos(${dir}/c/ST.TXT dos_status)
read_dos(${dir}/c/BEFORE.OUT before)
read_dos(${dir}/c/AFTER.OUT after)
string(STRIP "${dos_status}" dos_status)
message(STATUS "PCMON.COM under ${dos}, status ${dos_status}:\n${dos_out}${dos_err}DOS date before ${before}and after ${after}")

execute_process(COMMAND ${PCMON} INPUT_FILE ${CASE} OUTPUT_VARIABLE host_out ERROR_VARIABLE host_err
                RESULT_VARIABLE host_status TIMEOUT 30)

set(runner "PCMON.COM")
include(${CMAKE_CURRENT_LIST_DIR}/../../pcmon/real16/CompareRunner.cmake)

set(expected_status ${host_status})
set(expected_err "${host_err}")
if(dos_error)
  set(expected_status 2)
  set(expected_err "${dos_error}\n")
elseif(NOT dos_status_given STREQUAL "")
  set(expected_err "")
endif()
if(NOT dos_status_given STREQUAL "")
  set(expected_status ${dos_status_given})
endif()
expect("the status" "${dos_status}" "${expected_status}")
expect("the message" "${dos_err}" "${expected_err}")
if(kind STREQUAL "same")
  expect("the output" "${dos_out}" "${host_out}")
elseif(kind STREQUAL "prefix")
  string(LENGTH "${dos_out}" length)
  string(SUBSTRING "${host_out}" 0 ${length} host_prefix)
  expect("the output" "${dos_out}" "${host_prefix}")
else()
  line_shape("${dos_out}" dos_shape)
  line_shape("${host_out}" host_shape)
  expect("the kind of each line" "${dos_shape}" "${host_shape}")
endif()

if(keep_at GREATER -1)
  string(REGEX MATCH "boot ([0-9]+)-" booted "${script}")
  math(EXPR year_hex "${CMAKE_MATCH_1}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${year_hex}" 2 -1 year_hex)
  string(TOUPPER "${year_hex}" year_hex)
  if(NOT after MATCHES "CX=0*${year_hex} ")
    message(STATUS "with /K the booted year stays; DOS's date afterwards: ${after}")
    set(failed TRUE)
  endif()
elseif(NOT "${after}" STREQUAL "${before}")
  message(STATUS "DOS's date was not given back: before ${before}after ${after}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "DOS case ${name} failed")
endif()
