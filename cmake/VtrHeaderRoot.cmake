# vtr_header_root(<target> <prefix> [HEADERS <file>...] [EXCLUDE <file>...])
# Gives a layer its own include root: copies of its folder's headers (or of HEADERS), but for
# EXCLUDE (headers another target of the folder makes its own: each header has one copy), under
# <binary dir>/include/<prefix>/, and that folder as the target's public include directory. The
# target and whoever links it name the headers <prefix>/X.h and see nothing else of the source
# tree through it; a header of a layer the target does not link is not found. The copies follow
# the sources at every build.
function(vtr_header_root target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;EXCLUDE")
  if(arg_HEADERS)
    set(headers ${arg_HEADERS})
  else()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(arg_EXCLUDE)
    list(REMOVE_ITEM headers ${arg_EXCLUDE})
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include-${target})
  foreach(header ${headers})
    configure_file(${header} ${root}/${prefix}/${header} COPYONLY)
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
