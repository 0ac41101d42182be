# The real-PC programs (PCMON.COM, pcmon.img): flat 16-bit images from the same C++ compiler in its
# -m16 mode and ld's i386 emulation; nothing of libgcc or libstdc++, which are 32-bit code. The
# sources see only the compiler's own freestanding headers (-nostdinc, then the compiler's include
# folder): <stdint.h>, <stddef.h>. So no 32-bit C library headers are needed, and a header that
# reaches for one fails on every machine alike.
option(VTR_REAL16 "Build PCMON.COM and pcmon-image where the compiler can build 16-bit code" ON)
include(CompileProbe)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE compiler_include
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(VTR_REAL16_FLAGS -m16 -march=i386 -Os -std=c++20 -ffreestanding -nostdinc -isystem ${compiler_include}
    -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables -fno-threadsafe-statics
    -fno-stack-protector -ffunction-sections -fdata-sections -nostdlib -Wall -Wextra -Wshadow)
set(VTR_REAL16_INCLUDES -I${PROJECT_SOURCE_DIR}/pcmon/real16/include -I${PROJECT_SOURCE_DIR}/pcmon/lang/include
    -I${PROJECT_SOURCE_DIR}/machine/seam/include -I${PROJECT_SOURCE_DIR}/freestanding/include)

# Every header a 16-bit source includes: the seam's freestanding ones and the script parser's,
# which the host's programs share, the division the 32-bit DOS programs share (freestanding/), and
# the 16-bit programs' own (programs/pcmon-img also holds pcmon-image's, a host program's).
file(GLOB VTR_REAL16_HEADERS ${PROJECT_SOURCE_DIR}/pcmon/real16/include/pcmon/real16/*.h
     ${PROJECT_SOURCE_DIR}/programs/pcmon-com/*.h ${PROJECT_SOURCE_DIR}/freestanding/include/freestanding/*.h)
foreach(header BareRefusals.h BiosConsole.h BiosDisk.h ImageLayout.h MachineEnd.h)
  list(APPEND VTR_REAL16_HEADERS ${PROJECT_SOURCE_DIR}/programs/pcmon-img/${header})
endforeach()
foreach(header PcConstants.h MonthDays.h ChipFormat.h)
  list(APPEND VTR_REAL16_HEADERS ${PROJECT_SOURCE_DIR}/machine/seam/include/machine/seam/${header})
endforeach()
list(APPEND VTR_REAL16_HEADERS ${PROJECT_SOURCE_DIR}/pcmon/lang/include/pcmon/lang/ScriptParser.h)

# The probe compiles those very headers with the very flags, so it says what the build will meet.
set(real16_why "")
if(NOT VTR_REAL16)
  set(real16_why "VTR_REAL16 is OFF")
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(real16_why "they need GNU g++ for -m16, and the compiler is ${CMAKE_CXX_COMPILER_ID}")
else()
  find_program(VTR_LD NAMES ld)
  if(NOT VTR_LD)
    set(real16_why "they need ld (binutils), and none was found")
  else()
    set(probe ${CMAKE_BINARY_DIR}/probe16.cpp)
    set(text "")
    foreach(header ${VTR_REAL16_HEADERS})
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
    string(APPEND text "int Probe(int64_t x) { return int(x >> 3); }\n")
    file(WRITE ${probe} "${text}")
    vtr_compile_probe(first_error ${probe} FLAGS ${VTR_REAL16_FLAGS} ${VTR_REAL16_INCLUDES})
    if(first_error)
      set(real16_why "${CMAKE_CXX_COMPILER} -m16 -ffreestanding cannot compile their headers (${first_error})")
    endif()
  endif()
endif()
# A normal variable over the option: later configures probe again.
if(real16_why)
  set(VTR_REAL16 OFF)
  set(VTR_REAL16_NOT_BUILT "PCMON.COM and pcmon-image are not built: ${real16_why}")
  message(STATUS "${VTR_REAL16_NOT_BUILT}")
else()
  set(VTR_REAL16 ON)
endif()

# vtr_real16_image(OUTPUT file LDSCRIPT script MAP map SOURCES entry.S other.S|.cpp...): the first
# source's object starts the image (the entry at its first byte).
function(vtr_real16_image)
  cmake_parse_arguments(A "" "OUTPUT;LDSCRIPT;MAP" "SOURCES" ${ARGN})
  get_filename_component(image ${A_OUTPUT} NAME_WE)
  set(objects "")
  foreach(source ${A_SOURCES})
    get_filename_component(base ${source} NAME_WE)
    get_filename_component(ext ${source} EXT)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${image}/${base}.o16)
    if(ext STREQUAL ".S")
      add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${image}
        COMMAND ${CMAKE_CXX_COMPILER} -m16 -nostdinc -c ${source} -o ${object}
        DEPENDS ${source} VERBATIM)
    else()
      add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${image}
        COMMAND ${CMAKE_CXX_COMPILER} ${VTR_REAL16_FLAGS} ${VTR_REAL16_INCLUDES}
                -c ${source} -o ${object}
        DEPENDS ${source} ${VTR_REAL16_HEADERS} VERBATIM)
    endif()
    list(APPEND objects ${object})
  endforeach()
  add_custom_command(OUTPUT ${A_OUTPUT}
    COMMAND ${VTR_LD} -m elf_i386 -T ${A_LDSCRIPT} --gc-sections --no-undefined -Map=${A_MAP} -o ${A_OUTPUT} ${objects}
    DEPENDS ${objects} ${A_LDSCRIPT} VERBATIM)
endfunction()
