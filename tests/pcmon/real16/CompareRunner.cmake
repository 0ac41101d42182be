# What the real-PC case runners (PCMON.COM under DOSBox, pcmon.img under QEMU and Bochs) compare
# with: include() it after setting `runner`, the name the differences are shown under.
set(failed FALSE)
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(STATUS "${what} differs:\n--- ${runner}\n${actual}\n--- expected\n${expected}")
    set(failed TRUE)
  endif()
endmacro()

# The kind of each line: digits and hex digits masked, a wait's result either way.
function(line_shape text var)
  string(REGEX REPLACE "[0-9]+ us\n" "WAIT\n" text "${text}")
  string(REPLACE "timeout\n" "WAIT\n" text "${text}")
  string(REGEX REPLACE "[0-9A-F]" "h" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
