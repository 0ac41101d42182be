# Installing and packaging: what goes where (GNU folders), the man pages, the Debian package.
# Included at the end, once every target exists.
include(GNUInstallDirs)

# The program finds its installed help file from its own folder, so a moved prefix still works.
set(VTR_HELP_DATADIR ${CMAKE_INSTALL_DATADIR}/vantoro1)
file(RELATIVE_PATH help_from_bindir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vantoro1/vtrhelp.hlp)
target_sources(app PRIVATE ${PROJECT_SOURCE_DIR}/app/HelpLocation.cpp)
# The host program lives in sbin.
file(RELATIVE_PATH help_from_sbindir ${CMAKE_INSTALL_FULL_SBINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vantoro1/vtrhelp.hlp)
target_compile_definitions(app PRIVATE VTR_HELP_FROM_BINDIR="${help_from_bindir}"
                                            VTR_HELP_FROM_SBINDIR="${help_from_sbindir}")

install(TARGETS vantoro1 pcmon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VTR_HELP_FILE} DESTINATION ${VTR_HELP_DATADIR})
# PCMON.COM is a DOS program, data to this machine: it goes to a DOS PC, by floppy or stick.
set(VTR_DOS_DATADIR ${VTR_HELP_DATADIR}/dos)
if(VTR_PCMON_COM)
  install(FILES ${VTR_PCMON_COM} DESTINATION ${VTR_DOS_DATADIR})
endif()
# The tool itself on DOS, with its help file under the name DOS shows (build/dos/).
if(TARGET vantoro1_exe)
  install(FILES ${VTR_VANTORO1_EXE} ${VTR_DOS_HELP_FILE} DESTINATION ${VTR_DOS_DATADIR})
endif()
# Examples for every runner, where Debian keeps them: the tool's seven tests from the suite, which
# run on every PC (no irq line, no power line, no call that ends the program).
set(VTR_EXAMPLE_CASES rollover_1999_2000 rollover_2000_leap rollover_2000_2001 rollover_2001_2002
    rollover_2002_2003 rollover_2003_2004 rollover_2004_leap)
set(example_files ${VTR_EXAMPLE_CASES})
list(TRANSFORM example_files PREPEND ${PROJECT_SOURCE_DIR}/suite/cases/)
list(TRANSFORM example_files APPEND .pcm)
install(FILES ${example_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The licence, as Debian's machine-readable copyright file, where Debian keeps it.
include(${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)
vtr_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/doc/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(VTR_PACKAGE_MAINTAINER "vantoro1 maintainers <vantoro1@example.org>" CACHE STRING "The Debian package's maintainer")
# CHANGELOG.md as a Debian changelog, gzipped as Debian keeps it; the script also checks that its
# newest version is the project's.
set(changelog_gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUT=${CMAKE_BINARY_DIR}/doc/changelog
          -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION} -DMAINTAINER=${VTR_PACKAGE_MAINTAINER}
          -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMENT "Making the Debian changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# A stripped install (cmake --install --strip, and the package) also drops the compiler's ident
# (.comment) that the C runtime's start files bring, as Debian's dh_strip does.
set(stripped_programs ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:vantoro1> ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:pcmon>)
if(TARGET vantoro1-host)
  list(APPEND stripped_programs ${CMAKE_INSTALL_SBINDIR}/$<TARGET_FILE_NAME:vantoro1-host>)
endif()
foreach(program ${stripped_programs})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\")
  endif()")
endforeach()

set(VTR_MAN_PAGES "")
foreach(page ${man_pages})
  get_filename_component(section_dir ${page} DIRECTORY)
  get_filename_component(name ${page} NAME)
  # The footer carries the project's version.
  set(source ${CMAKE_BINARY_DIR}/man/${name})
  configure_file(${PROJECT_SOURCE_DIR}/man/${name}.in ${source} @ONLY)
  set(gz ${source}.gz)
  add_custom_command(OUTPUT ${gz}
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
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch a PC's DOS, CMOS and BIOS clocks roll over the year 2000")
# What the package installs, the host program where it is built; no line over 80 columns, and
# no semicolon (it would split the list).
set(description
  "vantoro1 shows, live and side by side, the date and time of the DOS clock, the"
  "CMOS clock chip and the BIOS clock services of a PC, rolls them over the"
  "calendar turns around the year 2000, and puts the real time back. It is for"
  "people who test PCs, emulators and virtual machines for those turns."
  ""
  "The package installs:"
  " - vantoro1, the tool on its own emulated PC: it changes nothing on the"
  "   computer,")
if(TARGET vantoro1-host)
  list(APPEND description
    " - vantoro1-host, the same tool over this computer's clock chip, RTC driver"
    "   and system clock: run as root, it asks before it changes them and puts"
    "   the real time back,")
endif()
if(TARGET vantoro1-host)
  list(APPEND description
    " - pcmon, which drives the emulated PC from a script in virtual time, or"
    "   with --host this computer's clock chip and system clock, as root,")
else()
  list(APPEND description
    " - pcmon, which drives the emulated PC from a script in virtual time,")
endif()
if(TARGET pcmon-image)
  list(APPEND description
    " - pcmon-image, which writes scripts into a boot floppy image that runs"
    "   them on a bare PC's BIOS,")
endif()
if(VTR_PCMON_COM)
  list(APPEND description
    " - PCMON.COM, which runs the same scripts on a real PC under DOS,")
endif()
list(APPEND description
  " - example scripts, the help file, the man pages, the licence and the"
  "   changelog."
  "")
if(TARGET vantoro1-host)
  list(APPEND description
    "Only vantoro1-host and pcmon --host set a clock of this computer:"
    "vantoro1-host only after it has asked, pcmon --host as its script says,"
    "and both put the real time back (pcmon --host --keep leaves it).")
else()
  list(APPEND description "None of them sets a clock of this computer.")
endif()
if(TARGET pcmon-image OR VTR_PCMON_COM)
  list(APPEND description
    "PCMON.COM and pcmon-image's floppies set the clocks of the PC they run on"
    "and give them back.")
endif()
list(JOIN description "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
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
