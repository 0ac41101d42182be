# The README's way to a DOS PC, from the package: a floppy image made with mtools holding the
# installed PCMON.COM and an installed example under a DOS name, booted as drive A: in DOSBox, the
# script run from the floppy. Its output must be line for line of the kind the installed pcmon gives.
#   ROOT: the unpacked package's /usr; MTOOLS: the folder of mformat, mcopy and mtype; DOSBOX;
#   WORK: a scratch folder.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
set(img ${WORK}/dos.img)
set(example ${ROOT}/share/doc/vantoro1/examples/rollover_1999_2000.pcm)
foreach(step "mformat;-C;-f;1440;-i;${img};::"
             "mcopy;-i;${img};${ROOT}/share/vantoro1/dos/PCMON.COM;::"
             "mcopy;-i;${img};${example};::Y2K.PCM")
  list(POP_FRONT step tool)
  execute_process(COMMAND ${MTOOLS}/${tool} ${step} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} ${step}: status ${status} ${err}(scripts/setup.sh test installs mtools)")
  endif()
endforeach()
file(WRITE ${WORK}/dosbox.conf
  "[sdl]\noutput=surface\n[dosbox]\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed 20000\n"
  "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
  "[autoexec]\nimgmount a \"${img}\" -t floppy\na:\nPCMON /E:ERR.TXT < Y2K.PCM > OUT.TXT\n"
  "if errorlevel 1 goto bad\necho 0> ST.TXT\ngoto done\n:bad\necho 1> ST.TXT\n:done\nexit\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=${WORK}/home
                        ${DOSBOX} -conf ${WORK}/dosbox.conf -noconsole
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE dosbox_status TIMEOUT 120)
foreach(f OUT ERR ST)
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
if(failed)
  message(FATAL_ERROR "PCMON.COM from a floppy image")
endif()
