# A DOS boot floppy for the tests that run PCMON.COM on a real DOS (tests/programs/pcmon-com, the table's FreeDOS
# columns): any FAT12 floppy whose shell runs AUTOEXEC.BAT, with no memory manager. Test data like
# the emulators: the tests boot a copy, it is never built in or installed. By default the FreeDOS
# floppy of ../shared/freedos/ beside the project, where there is one (as in CI).
set(vtr_dos_image_default "")
cmake_path(SET vtr_dos_image_beside NORMALIZE "${PROJECT_SOURCE_DIR}/../shared/freedos/freedos-boot-1440k.img")
if(EXISTS "${vtr_dos_image_beside}")
  set(vtr_dos_image_default "${vtr_dos_image_beside}")
endif()
set(VTR_DOS_IMAGE "${vtr_dos_image_default}" CACHE FILEPATH
    "A DOS boot floppy image (FAT12, a shell that runs AUTOEXEC.BAT) the DOS tests boot; empty skips them")
find_program(VTR_MCOPY mcopy)

# Why the tests that boot it cannot run here, or empty.
set(VTR_DOS_IMAGE_MISSING "")
if(NOT VTR_DOS_IMAGE AND EXISTS "${vtr_dos_image_beside}")
  set(VTR_DOS_IMAGE_MISSING "no DOS boot floppy: VTR_DOS_IMAGE is empty (${vtr_dos_image_beside} would do)")
elseif(NOT VTR_DOS_IMAGE)
  set(VTR_DOS_IMAGE_MISSING "no DOS boot floppy: none in ../shared/freedos/ beside the project; configure with -DVTR_DOS_IMAGE=FILE")
elseif(NOT EXISTS "${VTR_DOS_IMAGE}")
  set(VTR_DOS_IMAGE_MISSING "no DOS boot floppy at VTR_DOS_IMAGE=${VTR_DOS_IMAGE}")
elseif(NOT VTR_MCOPY)
  set(VTR_DOS_IMAGE_MISSING "mcopy is missing (mtools; scripts/setup.sh test installs it)")
endif()
if(VTR_DOS_IMAGE_MISSING AND BUILD_TESTING AND VTR_EMULATOR_TESTS)
  message(STATUS "${VTR_DOS_IMAGE_MISSING}: the tests on a real DOS and the table's FreeDOS columns are left out")
endif()
