# The real-PC programs (PCMON.COM, pcmon.img): flat 16-bit images from the same C++ compiler in its
# -m16 mode (the 32-bit headers of g++-multilib) and ld's i386 emulation; nothing of libgcc or
# libstdc++, which are 32-bit code. VTR_REAL16 says whether this compiler can do it.
set(VTR_REAL16_FLAGS -m16 -march=i386 -Os -std=c++20 -ffreestanding -fno-exceptions -fno-rtti -fno-pic
    -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector -ffunction-sections
    -fdata-sections -nostdlib -Wall -Wextra -Wshadow)
find_program(VTR_LD NAMES ld)
set(probe ${CMAKE_BINARY_DIR}/probe16.cpp)
file(WRITE ${probe} "#include <stdint.h>\nint Probe(int64_t x) { return int(x >> 3); }\n")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${VTR_REAL16_FLAGS} -c ${probe} -o ${probe}.o
                RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
if(probe_status EQUAL 0 AND VTR_LD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VTR_REAL16 ON)
else()
  set(VTR_REAL16 OFF)
  message(STATUS "PCMON.COM and pcmon.img not built: they need GNU g++ with -m16 (g++-multilib) and ld")
endif()

# vtr_real16_image(OUTPUT file LDSCRIPT script MAP map SOURCES entry.S other.S|.cpp...): the first
# source's object starts the image (the entry at its first byte).
function(vtr_real16_image)
  cmake_parse_arguments(A "" "OUTPUT;LDSCRIPT;MAP" "SOURCES" ${ARGN})
  file(GLOB headers ${PROJECT_SOURCE_DIR}/realpc/*.h ${PROJECT_SOURCE_DIR}/dos/*.h ${PROJECT_SOURCE_DIR}/boot/*.h
                    ${PROJECT_SOURCE_DIR}/script/include/vtrscript/*.h ${PROJECT_SOURCE_DIR}/pc/PcConstants.h
                    ${PROJECT_SOURCE_DIR}/pc/MonthDays.h ${PROJECT_SOURCE_DIR}/pc/ChipFormat.h)
  get_filename_component(image ${A_OUTPUT} NAME_WE)
  set(objects "")
  foreach(source ${A_SOURCES})
    get_filename_component(base ${source} NAME_WE)
    get_filename_component(ext ${source} EXT)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${image}/${base}.o16)
    if(ext STREQUAL ".S")
      add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${image}
        COMMAND ${CMAKE_CXX_COMPILER} -m16 -c ${source} -o ${object}
        DEPENDS ${source} VERBATIM)
    else()
      add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${image}
        COMMAND ${CMAKE_CXX_COMPILER} ${VTR_REAL16_FLAGS} -I${PROJECT_SOURCE_DIR}/realpc
                -I${PROJECT_SOURCE_DIR}/script/include -I${CMAKE_BINARY_DIR}/pc/seam -c ${source} -o ${object}
        DEPENDS ${source} ${headers} VERBATIM)
    endif()
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${A_OUTPUT}
    COMMAND ${VTR_LD} -m elf_i386 -T ${A_LDSCRIPT} --gc-sections --no-undefined -Map=${A_MAP} -o ${A_OUTPUT} ${objects}
    DEPENDS ${objects} ${A_LDSCRIPT} VERBATIM)
endfunction()

# What both real-PC programs are built from, apart from their own entry and runner.
set(VTR_REAL16_SHARED ${PROJECT_SOURCE_DIR}/realpc/Interrupt16.S ${PROJECT_SOURCE_DIR}/realpc/Runtime16.cpp
    ${PROJECT_SOURCE_DIR}/realpc/ScriptRunner.cpp ${PROJECT_SOURCE_DIR}/realpc/PitClock.cpp
    ${PROJECT_SOURCE_DIR}/realpc/ChipClock.cpp ${PROJECT_SOURCE_DIR}/realpc/ClockMath.cpp
    ${PROJECT_SOURCE_DIR}/script/ScriptParser.cpp)
