# The README's way to a DOS PC, from the package: a floppy image made with mtools holding the
# installed PCMON.COM and an installed example under a DOS name, booted as drive A: in DOSBox, the
# script run from the floppy. Its output must be line for line of the kind the installed pcmon gives.
# With VANTORO1 set, the installed VANTORO1.EXE and VTRHELP.HLP go on the floppy too, and the tool
# runs from it: an Alt+Q put in the BIOS's keyboard buffer first ends it, with status 0.
#   ROOT: the unpacked package's /usr; MTOOLS: the folder of mformat, mcopy and mtype; DOSBOX;
#   WORK: a scratch folder; VANTORO1: ON when the package has the DOS tool.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(img ${WORK}/dos.img)
# mov ah,05h; mov ch,10h; xor cl,cl (CX = Alt+Q); int 16h; int 20h: the key VANTORO1.EXE reads first
# (no zero byte, which a CMake string cannot hold).
string(ASCII 180 5 181 16 50 201 205 22 205 32 altq)
file(WRITE ${WORK}/ALTQ.COM "${altq}")
set(example ${ROOT}/share/doc/vantoro1/examples/rollover_1999_2000.pcm)
foreach(step "mformat;-C;-f;1440;-i;${img};::"
             "mcopy;-i;${img};${ROOT}/share/vantoro1/dos/PCMON.COM;::"
             "mcopy;-i;${img};${example};::Y2K.PCM"
             "mcopy;-i;${img};${ROOT}/share/vantoro1/dos/VANTORO1.EXE;::"
             "mcopy;-i;${img};${ROOT}/share/vantoro1/dos/VTRHELP.HLP;::"
             "mcopy;-i;${img};${WORK}/ALTQ.COM;::")
  list(POP_FRONT step tool)
  if(step MATCHES "VANTORO1|VTRHELP|ALTQ" AND NOT VANTORO1)
    continue()
  endif()
  execute_process(COMMAND ${MTOOLS}/${tool} ${step} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} ${step}: status ${status} ${err}(scripts/setup.sh test installs mtools)")
  endif()
endforeach()
file(WRITE ${WORK}/dosbox.conf
  "[sdl]\noutput=surface\n[dosbox]\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed 20000\n"
  "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
  "[autoexec]\nimgmount a \"${img}\" -t floppy\na:\nPCMON /E:ERR.TXT < Y2K.PCM > OUT.TXT\n"
  "if errorlevel 1 goto bad\necho 0> ST.TXT\ngoto done\n:bad\necho 1> ST.TXT\n:done\n"
  "if not exist VANTORO1.EXE goto end\nALTQ\nVANTORO1\n"
  "if errorlevel 1 goto vbad\necho 0> VST.TXT\ngoto end\n:vbad\necho 1> VST.TXT\n:end\nexit\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=${WORK}/home
                        ${DOSBOX} -conf ${WORK}/dosbox.conf -noconsole
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE dosbox_status TIMEOUT 120)
set(files OUT ERR ST)
if(VANTORO1)
  list(APPEND files VST)
endif()
foreach(f ${files})
  execute_process(COMMAND ${MTOOLS}/mtype -i ${img} ::${f}.TXT OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DOSBox (status ${dosbox_status}) left no ${f}.TXT on the floppy")
  endif()
  string(REPLACE "\r\n" "\n" ${f} "${text}")
endforeach()
execute_process(COMMAND ${ROOT}/bin/pcmon ${example} OUTPUT_VARIABLE emulated)
message(STATUS "PCMON.COM from the floppy, status ${ST}${OUT}${ERR}")
include(${CMAKE_CURRENT_LIST_DIR}/../pcmon/real16/CompareRunner.cmake)
set(runner "PCMON.COM on the floppy")
line_shape("${OUT}" out_shape)
line_shape("${emulated}" emulated_shape)
expect("the status and the messages" "${ST}${ERR}" "0\n")
expect("the kind of each line" "${out_shape}" "${emulated_shape}")
if(VANTORO1)
  set(runner "VANTORO1.EXE on the floppy")
  expect("its status after Alt+Q" "${VST}" "0\n")
endif()
if(failed)
  message(FATAL_ERROR "the DOS programs from a floppy image")
endif()
