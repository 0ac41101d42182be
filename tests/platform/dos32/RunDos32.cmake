# Runs the platform's test program on one DOS machine, several runs in one boot, and checks each
# run's output and status (read back by IF ERRORLEVEL lines).
#   MACHINE: dosbox, or qemu, qemu-icount, kvm, bochs (FreeDOS booted by RUNNER, scripts/freedos/run.sh,
#            from FLOPPY; qemu with RELAY, which passes the program's "host: " lines to QEMU's monitor)
#   RUNS: the names of the runs below; PROGRAMS: the folder with D32CHECK.EXE and its variants
#   WORK: a scratch folder; DOSBOX, RUNNER, RELAY, FLOPPY: the programs and the floppy
cmake_minimum_required(VERSION 3.25)

# Each run: its name, its status, 1 where the screen is cleared first, the command, then the lines
# its output must hold (regular expressions, each matching a whole line); one with a leading "!"
# must match no line.
set(never "!FAIL.*" "!unknown run.*")
set(table
  "check|0|0|D32CHECK CHECK|checks done, 0 failed|command tail ' CHECK ?', heap [0-9]+ bytes|static destructor ran"
  "exit|7|0|D32CHECK EXIT 7|static destructor ran"
  "vectors_after_exit|0|0|D32CHECK VECTORS|ok vectors given back"
  "vectors_after_fault|0|0|D32CHECK VECTORS|ok vectors given back"
  "vectors_after_throw|0|0|D32CHECK VECTORS|ok vectors given back"
  "vectors_after_keys|0|0|D32CHECK VECTORS|ok vectors given back"
  "fault|253|1|D32CHECK FAULT|emergency hook set|divide at [0-9A-F]+|emergency hook ran|!static destructor ran"
  "fault_screen|0|0|D32CHECK SCREEN|screen: mode 3, 80 columns, 25 rows|screen: CPU exception 00h \\(divide error\\) at [0-9A-F]+h"
  "throw|254|1|D32CHECK THROW|emergency hook ran|!static destructor ran"
  "throw_screen|0|0|D32CHECK SCREEN|screen: mode 3, 80 columns, 25 rows|screen: Runtime error: basic_string::at: __n \\(which is 5\\) >= this->size\\(\\) \\(which is 3\\)"
  "overflow|254|1|D32CHECK OVERFLOW|emergency hook ran|!static destructor ran"
  "overflow_screen|0|0|D32CHECK SCREEN|screen: Runtime error: stack overflow"
  "v86|251|1|D32V86|!.+"
  "not_386|250|0|D32NO386|!.+"
  "refusal_screen|0|0|D32CHECK SCREEN|screen: Virtual-8086 mode \\(EMM386 or a Windows DOS box\\): start plain DOS to run this\\.|screen: This program needs a 386 or later processor\\."
  "keys|0|0|D32CHECK KEYS|Ctrl\\+Break taken 1 times, Ctrl\\+C 1 times, and the program goes on|ok keys"
  "critical|0|0|D32CHECK CRITICAL|create on B: gave error [0-9]+ after [1-9][0-9]* critical errors|ok critical error"
  "nmi|0|0|D32CHECK NMI|NMIs in protected mode [1-9][0-9]*, at real mode's INT 2 [1-9][0-9]*|ok nmi"
  "ticks|0|0|D32CHECK TICKS 30|ticks: BIOS [0-9]+, timer chip [0-9.]+ periods .*|ok ticks"
  "demo_ticks|0|0|TVTICKS 30|ticks: BIOS [0-9]+, timer chip [0-9.]+ periods .*|ok ticks|[0-9]+ full redraws"
  "screen_before|0|0|D32CHECK SCREEN|screen: cursor at .*"
  "keys_in|0|0|D32CHECK KEYIN 1E61 2D00|keys stored 2 of 2"
  "demo|0|0|TVDEMO|tvdemo: 2 keys, the last 2D00, mouse [a-z ]+"
  "screen_after|0|0|D32CHECK SCREEN|screen: cursor at .*"
  "help_stream|0|0|HLPCHECK|@listing|missing: status -2, error 2|device: status -2, error 5|no disk: status -2, error [0-9]+|writing: status -2, error 12|past the end: status -3, zeros 2|at 100, then a negative seek: status -1"
  "help_critical|0|0|HLPCHECK|no disk: status -2, error [0-9]+|critical errors [1-9][0-9]*"
)
# The lines of "@listing": the help file as the reader sees it on Linux.
set(listing "")
if(LISTING)
  execute_process(COMMAND ${LISTING} ${HELP} OUTPUT_VARIABLE listing RESULT_VARIABLE listing_status)
  if(NOT listing_status EQUAL 0)
    message(FATAL_ERROR "${LISTING} ${HELP}: status ${listing_status}")
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" listing "${listing}")
endif()

set(dir ${WORK}/${MACHINE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/c)
file(GLOB programs ${PROGRAMS}/*.EXE)
file(COPY ${programs} DESTINATION ${dir}/c)
if(HELP)
  file(COPY_FILE ${HELP} ${dir}/c/VTRHELP.HLP)
endif()

# DOSBox's shell has no FOR, which the FreeDOS runner's STATUS.BAT reads the status with: there,
# STATUS.BAT has the status in ST by IF ERRORLEVEL (true for the status and every value below
# it): the hundreds, then the tens, then the units from 0 up (each true one overwrites), and
# writes the runner's line.
set(lines "@ECHO OFF\r\n")
foreach(h 2 1)
  string(APPEND lines "IF ERRORLEVEL ${h}00 GOTO H${h}\r\n")
endforeach()
string(APPEND lines "GOTO H0\r\n")
foreach(h 0 1 2)
  string(APPEND lines ":H${h}\r\n")
  set(tens 9 8 7 6 5 4 3 2 1)
  if(h EQUAL 2)
    set(tens 5 4 3 2 1)
  endif()
  foreach(t ${tens})
    math(EXPR v "${h} * 100 + ${t} * 10")
    string(APPEND lines "IF ERRORLEVEL ${v} GOTO T${h}${t}\r\n")
  endforeach()
  string(APPEND lines "GOTO T${h}0\r\n")
endforeach()
foreach(h 0 1 2)
  foreach(t 0 1 2 3 4 5 6 7 8 9)
    math(EXPR base "${h} * 100 + ${t} * 10")
    if(base GREATER 255)
      break()
    endif()
    string(APPEND lines ":T${h}${t}\r\nSET ST=${base}\r\n")
    foreach(u 1 2 3 4 5 6 7 8 9)
      math(EXPR v "${base} + ${u}")
      if(v LESS_EQUAL 255)
        string(APPEND lines "IF ERRORLEVEL ${v} SET ST=${v}\r\n")
      endif()
    endforeach()
    string(APPEND lines "GOTO END\r\n")
  endforeach()
endforeach()
string(APPEND lines ":END\r\nECHO vtr-dos: %1 status %ST%>> OUT.TXT\r\n")
if(MACHINE STREQUAL "dosbox")
  file(WRITE ${dir}/c/STATUS.BAT "${lines}")
endif()

if(MACHINE STREQUAL "dosbox")
  set(to ">> OUT.TXT")
else()
  set(to ">COM1")
endif()
set(batch "@ECHO OFF\r\n")
set(checked "")
foreach(name ${RUNS})
  set(found "")
  foreach(row ${table})
    if(row MATCHES "^${name}\\|")
      set(found "${row}")
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "no run ${name}")
  endif()
  string(REPLACE "|" ";" fields "${found}")
  list(GET fields 2 clear)
  list(GET fields 3 command)
  if(clear)
    string(APPEND batch "CLS\r\n")
  endif()
  string(APPEND batch "ECHO == ${name}${to}\r\n${command} ${to}\r\nCALL STATUS.BAT ${name}\r\n")
  list(APPEND checked "${found}")
endforeach()

string(TIMESTAMP t0 "%s")
if(MACHINE STREQUAL "dosbox")
  file(WRITE ${dir}/c/RUN.BAT "${batch}")
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../support/run-dosbox.sh -l 150 ${DOSBOX} ${dir}
                  RESULT_VARIABLE machine_status)
  set(output_file ${dir}/c/OUT.TXT)
else()
  # Each machine's settings beyond the runner's: an empty drive B: for the critical error (with
  # one drive, DOS would ask for B:'s disk in A:), the clock on the instructions, KVM.
  set(machine qemu)
  set(settings "")
  set(relay "")
  if(MACHINE STREQUAL "qemu")
    set(settings -e -drive -e if=floppy,index=1)
    set(relay ${RELAY} ${dir}/monitor.sock ${dir}/run/com1.txt)
    list(APPEND settings -M ${dir}/monitor.sock)
  elseif(MACHINE STREQUAL "qemu-icount")
    set(settings -e -icount -e shift=5,sleep=on)
  elseif(MACHINE STREQUAL "kvm")
    set(settings -e -accel -e kvm)
  elseif(MACHINE STREQUAL "bochs")
    set(machine bochs)
    file(TOUCH ${dir}/none.img)
    set(settings -e "floppyb: 1_44=${dir}/none.img, status=ejected")
  else()
    message(FATAL_ERROR "no machine ${MACHINE}")
  endif()
  file(WRITE ${dir}/lines "${batch}")
  file(GLOB files ${dir}/c/*)
  execute_process(COMMAND ${relay} ${RUNNER} -l 150 ${settings} ${machine} ${FLOPPY} ${dir}/run ${dir}/lines ${files}
                  RESULT_VARIABLE machine_status ERROR_VARIABLE runner_errors)
  set(output_file ${dir}/run/com1.txt)
endif()
string(TIMESTAMP t1 "%s")
math(EXPR took "${t1} - ${t0}")

set(output "")
if(EXISTS ${output_file})
  file(READ ${output_file} output)
endif()
string(REPLACE "\r" "" output "${output}")
string(REGEX REPLACE "[ \t]+\n" "\n" output "${output}")
message(STATUS "${MACHINE} (status ${machine_status}, about ${took} s):\n${output}${runner_errors}")
if(MACHINE STREQUAL "kvm" AND NOT output MATCHES "== " AND EXISTS ${dir}/run/boot.log)
  file(READ ${dir}/run/boot.log qemu_errors)
  if(qemu_errors MATCHES "failed to initialize kvm|Could not access KVM")
    message(STATUS "skipped: KVM cannot run here: ${qemu_errors}")
    return()
  endif()
endif()

set(failed FALSE)
macro(fail text)
  message(STATUS "${name}: ${text}")
  set(failed TRUE)
endmacro()
foreach(row ${checked})
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 status)
  list(SUBLIST fields 4 -1 expected)
  list(TRANSFORM expected REPLACE "^@listing$" "${listing}")
  string(FIND "${output}" "== ${name}\n" from)
  string(REGEX MATCH "vtr-dos: ${name} status ([0-9]*)\n" end "${output}")
  set(got_status "${CMAKE_MATCH_1}")
  string(FIND "${output}" "vtr-dos: ${name} status" to)
  if(from LESS 0 OR to LESS from)
    fail("no output: the run did not end")
    continue()
  endif()
  string(LENGTH "== ${name}\n" head)
  math(EXPR from "${from} + ${head}")
  math(EXPR length "${to} - ${from}")
  string(SUBSTRING "${output}" ${from} ${length} text)
  set(text_${name} "${text}")
  if(NOT got_status STREQUAL status)
    fail("status ${got_status}, not ${status}")
  endif()
  string(REGEX REPLACE "\n$" "" text_lines "${text}")
  string(REPLACE ";" "," text_lines "${text_lines}")
  string(REPLACE "\n" ";" text_lines "${text_lines}")
  foreach(pattern ${expected} ${never})
    set(negated FALSE)
    if(pattern MATCHES "^!(.*)")
      set(negated TRUE)
      set(pattern "${CMAKE_MATCH_1}")
    endif()
    set(matched FALSE)
    foreach(line ${text_lines})
      if(line MATCHES "^${pattern}$")
        set(matched TRUE)
      endif()
    endforeach()
    if(negated AND matched)
      fail("a line matches '${pattern}'")
    elseif(NOT negated AND NOT matched)
      fail("no line matches '${pattern}'")
    endif()
  endforeach()
endforeach()

# The exception's address is that of the instruction that divided, in the function that did.
if("fault" IN_LIST RUNS AND "fault_screen" IN_LIST RUNS)
  set(name fault)
  if(text_fault MATCHES "divide at ([0-9A-F]+)" AND text_fault_screen MATCHES "at ([0-9A-F]+)h")
    string(REGEX MATCH "divide at ([0-9A-F]+)" _ "${text_fault}")
    math(EXPR function "0x${CMAKE_MATCH_1}")
    string(REGEX MATCH "at ([0-9A-F]+)h" _ "${text_fault_screen}")
    math(EXPR address "0x${CMAKE_MATCH_1}")
    math(EXPR into "${address} - ${function}")
    if(into LESS 0 OR into GREATER 63)
      fail("the exception's address is ${into} bytes into the dividing function")
    endif()
  endif()
endif()
# The demo gives DOS's screen back as it found it: text, cursor, shape and mode.
if("screen_before" IN_LIST RUNS AND "screen_after" IN_LIST RUNS)
  set(name screen_after)
  if(NOT text_screen_before STREQUAL text_screen_after)
    fail("the screen after the demo differs from the one before it:\n${text_screen_before}--\n${text_screen_after}")
  endif()
endif()
if(failed)
  message(FATAL_ERROR "the platform's runs on ${MACHINE} failed")
endif()
