# Installing and packaging: what goes where (GNU folders), the man pages, the Debian package.
# Included at the end, once every target exists.
include(GNUInstallDirs)

# The program finds its installed help file from its own folder, so a moved prefix still works.
set(VTR_HELP_DATADIR ${CMAKE_INSTALL_DATADIR}/vantoro1)
file(RELATIVE_PATH help_from_bindir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vantoro1/vtrhelp.hlp)
target_sources(clockapp PRIVATE ${PROJECT_SOURCE_DIR}/app/HelpLocation.cpp)
target_compile_definitions(clockapp PRIVATE VTR_HELP_FROM_BINDIR="${help_from_bindir}")

install(TARGETS vantoro1 pcmon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VTR_HELP_FILE} DESTINATION ${VTR_HELP_DATADIR})

# Man pages, gzipped as Debian keeps them (-n: no name or time stamp, the same bytes every build).
set(man_pages man1/vantoro1.1 man1/pcmon.1)
# The boot floppy's writer exists where the 16-bit images can be built.
if(TARGET pcmon-image)
  install(TARGETS pcmon-image RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND man_pages man1/pcmon-image.1)
endif()
# The host program drives the real clocks and needs root: an administrator's tool, so sbin and
# section 8, as Debian places them.
if(TARGET vantoro1-host)
  install(TARGETS vantoro1-host RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR})
  list(APPEND man_pages man8/vantoro1-host.8)
endif()
set(VTR_MAN_PAGES "")
foreach(page ${man_pages})
  get_filename_component(section_dir ${page} DIRECTORY)
  get_filename_component(name ${page} NAME)
  set(source ${PROJECT_SOURCE_DIR}/man/${name})
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${source} > ${gz}
    DEPENDS ${source}
    COMMENT "Compressing the man page ${name}")
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
  list(APPEND VTR_MAN_PAGES ${source})
  list(APPEND man_gz ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_gz})

# cpack -G DEB in the build folder: a package that installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantoro1)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch a PC's DOS, CMOS and BIOS clocks roll over the year 2000")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "vantoro1 shows, live and side by side, the date and time of the DOS clock, the CMOS\nclock chip and the BIOS clock services of a PC, rolls them over the calendar turns\naround the year 2000, and puts the real time back. It runs on an emulated PC;\npcmon drives the same emulated PC from a script.")
set(VTR_PACKAGE_MAINTAINER "vantoro1 maintainers <vantoro1@example.org>" CACHE STRING "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VTR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
endif()
