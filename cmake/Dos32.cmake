# 32-bit protected-mode DOS programs (MZ .EXE) from the same C++ compiler in its -m32 mode (the
# 32-bit headers of g++-multilib): freestanding, ld's i386 emulation and our own linker script,
# the start-up first. Nothing of libgcc or libstdc++ is linked: Debian builds both with endbr32,
# an invalid opcode on a 386. VTR_DOS32 says whether this compiler can do it.
set(VTR_DOS32_FLAGS -m32 -march=i386 -mno-80387 -fcf-protection=none -ffreestanding -fno-exceptions -fno-rtti
    -fno-pic -Os -ffunction-sections -fdata-sections -nostdlib -std=c++20 -Wall -Wextra -Wshadow
    -fno-threadsafe-statics -fno-stack-protector -fno-asynchronous-unwind-tables)
set(VTR_DOS32_DIR ${PROJECT_SOURCE_DIR}/platform/dos32)
find_program(VTR_LD NAMES ld)
find_program(VTR_OBJCOPY NAMES objcopy)
find_program(VTR_OBJDUMP NAMES objdump)

# What the programs' sources include (the framework's, the help reader's and viewer's, the seam's),
# compiled with exactly these flags.
set(probe ${CMAKE_BINARY_DIR}/probe32.cpp)
set(probe_text "")
foreach(header algorithm array bitset cctype cstddef cstdint cstring deque functional memory string string_view vector)
  string(APPEND probe_text "#include <${header}>\n")
endforeach()
file(WRITE ${probe} "${probe_text}#include \"machine/seam/PcConstants.h\"\n"
                    "int Probe(std::string s, std::function<int(int)> f) { std::vector<int> v{f(pc::CmosIndexPort)}; "
                    "std::deque<int> d(2); std::bitset<8> b(3); std::array<char, 2> a{}; "
                    "return int(s.size()) + v[0] + d[0] + int(b.count()) + a[0] + std::max(1, 2) + int(std::strlen(\"x\")) + std::toupper(1); }\n")
set(VTR_DOS32 OFF)
set(why "")
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(why "they need GNU g++")
elseif(NOT VTR_LD OR NOT VTR_OBJCOPY OR NOT VTR_OBJDUMP)
  set(why "they need ld, objcopy and objdump (binutils)")
else()
  execute_process(COMMAND ${VTR_LD} -V OUTPUT_VARIABLE emulations ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${VTR_DOS32_FLAGS} -I${PROJECT_SOURCE_DIR}/machine/seam/include
                          -c ${probe} -o ${probe}.o
                  RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_VARIABLE probe_errors)
  if(NOT emulations MATCHES "elf_i386")
    set(why "ld has no elf_i386 emulation")
  elseif(NOT probe_status EQUAL 0)
    string(REGEX MATCH "[^\n]*(error|Error)[^\n]*" first_error "${probe_errors}")
    set(why "g++ -m32 -ffreestanding cannot compile the C++ headers the framework uses and the seam (g++-multilib missing?): ${first_error}")
  else()
    set(VTR_DOS32 ON)
  endif()
endif()
if(NOT VTR_DOS32)
  message(STATUS "32-bit DOS programs not built: ${why}")
  return()
endif()

# vtr_dos32_objects(VAR DIR folder SOURCES file.S|file.cpp... [DEFINES -DX...] [INCLUDES -Ipath...]
#                   [LIBRARIES target...]): each source's object in the folder, their paths in VAR.
# Every source sees the platform's interface (platform_dos32: its headers and the freestanding
# library's), and with LIBRARIES those targets' include paths as the Linux build compiles them (an
# interface library's: what it gives its users).
function(vtr_dos32_objects var)
  cmake_parse_arguments(A "" "DIR" "SOURCES;DEFINES;INCLUDES;LIBRARIES" ${ARGN})
  set(includes "")
  foreach(library platform_dos32 ${A_LIBRARIES})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(property INTERFACE_INCLUDE_DIRECTORIES)
    else()
      set(property INCLUDE_DIRECTORIES)
    endif()
    list(APPEND includes "$<$<BOOL:$<TARGET_PROPERTY:${library},${property}>>:-I$<JOIN:$<TARGET_PROPERTY:${library},${property}>,$<SEMICOLON>-I>>")
  endforeach()
  set(objects "")
  foreach(source ${A_SOURCES})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(base ${source} NAME_WE)
    get_filename_component(ext ${source} EXT)
    set(object ${A_DIR}/${base}.o32)
    if(ext STREQUAL ".S")
      set(compile ${CMAKE_CXX_COMPILER} -m32 ${A_DEFINES} ${includes})
    else()
      set(compile ${CMAKE_CXX_COMPILER} ${VTR_DOS32_FLAGS} ${A_DEFINES} ${includes} ${A_INCLUDES})
    endif()
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${A_DIR}
      COMMAND ${compile} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} DEPFILE ${object}.d COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set(${var} ${objects} PARENT_SCOPE)
endfunction()

# vtr_dos32_library(NAME TARGET target [LEAVE_OUT file...] [SOURCES file...] [LIBRARIES target...]):
# a library of the Linux build compiled for DOS: its sources but LEAVE_OUT (those on Linux's own
# calls), with SOURCES (their DOS twins), each with the target's include path (and LIBRARIES').
# The objects are vtr_dos32_library_objects' to give to a program; --gc-sections keeps what it uses.
function(vtr_dos32_library name)
  cmake_parse_arguments(A "" "TARGET" "LEAVE_OUT;SOURCES;LIBRARIES" ${ARGN})
  get_target_property(sources ${A_TARGET} SOURCES)
  get_target_property(source_dir ${A_TARGET} SOURCE_DIR)
  set(files "")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    if(NOT source IN_LIST A_LEAVE_OUT)
      list(APPEND files ${source})
    endif()
  endforeach()
  vtr_dos32_objects(objects DIR ${CMAKE_BINARY_DIR}/dos32/lib/${name} SOURCES ${files} ${A_SOURCES}
                    LIBRARIES ${A_TARGET} ${A_LIBRARIES})
  set_property(GLOBAL PROPERTY VTR_DOS32_LIBRARY_${name} ${objects})
  add_custom_target(dos32_lib_${name} ALL DEPENDS ${objects})
endfunction()

# vtr_dos32_library_objects(VAR NAME...): the objects of those DOS libraries.
function(vtr_dos32_library_objects var)
  set(all "")
  foreach(name ${ARGN})
    get_property(objects GLOBAL PROPERTY VTR_DOS32_LIBRARY_${name})
    if(NOT objects)
      message(FATAL_ERROR "no DOS library ${name} (vtr_dos32_library comes first)")
    endif()
    list(APPEND all ${objects})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# vtr_dos32_program(OUTPUT file.EXE OBJECTS startup.o32 other.o32... [LIBRARIES name...]
#                   [DEPENDS target...]): linked with the DOS libraries named (vtr_dos32_library)
# and the platform's runtime; the build fails on an endbr32 in its code or on anything taken
# from an archive (checked on the ELF and the map, before the MZ image is made from them).
function(vtr_dos32_program)
  cmake_parse_arguments(A "" "OUTPUT" "OBJECTS;LIBRARIES;DEPENDS" ${ARGN})
  if(A_LIBRARIES)
    vtr_dos32_library_objects(library_objects ${A_LIBRARIES})
    list(APPEND A_OBJECTS ${library_objects})
    list(TRANSFORM A_LIBRARIES PREPEND dos32_lib_)
    list(APPEND A_DEPENDS ${A_LIBRARIES})
  endif()
  get_filename_component(name ${A_OUTPUT} NAME_WE)
  get_filename_component(dir ${A_OUTPUT} DIRECTORY)
  set(elf ${dir}/${name}.elf)
  set(map ${dir}/${name}.map)
  add_custom_command(OUTPUT ${A_OUTPUT} BYPRODUCTS ${elf} ${map}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VTR_LD} -m elf_i386 -T ${VTR_DOS32_DIR}/Dos32.ld --gc-sections --no-undefined --no-warn-rwx-segments
            -Map=${map} -o ${elf} ${A_OBJECTS} ${VTR_DOS32_RUNTIME_OBJECTS}
    COMMAND ${CMAKE_COMMAND} -DELF=${elf} -DMAP=${map} -DOBJDUMP=${VTR_OBJDUMP} -P ${VTR_DOS32_DIR}/CheckImage.cmake
    COMMAND ${VTR_OBJCOPY} -O binary ${elf} ${A_OUTPUT}
    DEPENDS ${A_OBJECTS} ${VTR_DOS32_RUNTIME_OBJECTS} dos32_runtime ${A_DEPENDS} ${VTR_DOS32_DIR}/Dos32.ld
            ${VTR_DOS32_DIR}/CheckImage.cmake
    VERBATIM)
endfunction()
