# The Debian copyright file (machine-readable format 1.0), made from LICENSE so the licence text
# and its copyright line are written once.
function(vtr_debian_copyright license_file out_file)
  file(READ ${license_file} text)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${text}")
  set(holder ${CMAKE_MATCH_1})
  # The licence proper starts after the copyright line; each line is indented, an empty one is " .".
  string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" body "${text}")
  string(REGEX REPLACE "\n+$" "" body "${body}")
  string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
  string(REGEX REPLACE "\n" "\n " body "${body}")
  file(WRITE ${out_file}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holder}\n"
    "License: Expat\n"
    " ${body}\n")
endfunction()
