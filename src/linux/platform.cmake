# Linux, and any other Unix-like system built from the sources: the
# program is installed like any Unix command, with its man page and the
# plot script, and packed as a Debian package and a tarball
# (src/linux/package.cmake). The cross toolchains beside this file build
# for other CPUs and run the program under qemu-user. A native build also
# makes the whole release (the dist target, cmake/release.cmake).

# Where the package puts the manual, as --help names it, and where the
# manual says the plot script is and how to run it (roff).
set(LMS_MANUAL "man lms")
set(LMS_PLOT_SCRIPT "that is installed with the program (under
.I share/lms
of the installation prefix: from the Debian package it is
.IR /usr/share/lms/lms.gp ,
from a source install by default
.IR /usr/local/share/lms/lms.gp )")
set(LMS_PLOT_COMMAND "gnuplot /usr/share/lms/lms.gp")

# On Linux the program is built with the hardening that Debian builds
# every package with (dpkg-buildflags): the C library's checked functions
# where a size is known (_FORTIFY_SOURCE=2, which needs optimisation), a
# stack guard in functions with arrays, relocations made read-only after
# start-up, and every symbol bound at start-up (-z now), so that they can
# be. None changes the traces.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  set(LMS_SYSTEM_COMPILE_OPTIONS -fstack-protector-strong
    $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  set(LMS_SYSTEM_LINK_OPTIONS LINKER:-z,relro LINKER:-z,now)
endif()

include(src/hosted/hosted.cmake)

# Installed like any Unix command: the program, its man page, the plot
# script that draws a run, and the README and licence.
install(TARGETS lms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/lms.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES plot/lms.gp DESTINATION ${CMAKE_INSTALL_DATADIR}/lms)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README shows the picture of a run as docs/lms.png, and links the
# guide for developers as docs/DEVELOPING.md.
install(FILES docs/lms.png docs/DEVELOPING.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
include(src/linux/package.cmake)


# `cmake --build <dir> --target dist` makes a release: each platform's
# artifact, built afresh under <dir>/dist-work, in LMS_DIST_DIR with
# SHA256SUMS (see cmake/release.cmake).
if(NOT CMAKE_CROSSCOMPILING)
  set(maintainer "")
  if(LMS_PACKAGE_MAINTAINER_KNOWN)
    set(maintainer "${LMS_PACKAGE_MAINTAINER}")
  endif()
  set(LMS_PRIMARY_SITE "" CACHE STRING
    "Where the release is published, as the DOS package's LSM names it")
  option(LMS_RELEASE_FROM_CHANGED_TREE
    "Let the dist target release a git checkout with uncommitted changes (it warns)" OFF)
  set(git "")
  if(LMS_GIT_CHECKOUT)
    set(git "${GIT_EXECUTABLE}")
  endif()
  add_custom_target(dist
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DDIST=${LMS_DIST_DIR}
      "-DGIT=${git}" -DCHANGED_TREE=${LMS_RELEASE_FROM_CHANGED_TREE}
      -DWORK=${PROJECT_BINARY_DIR}/dist-work -DVERSION=${PROJECT_VERSION}
      -DEPOCH=${LMS_SOURCE_DATE_EPOCH} "-DMAINTAINER=${maintainer}"
      "-DPRIMARY_SITE=${LMS_PRIMARY_SITE}"
      -DRELEASE_DATE=${LMS_RELEASE_DATE} "-DGENERATOR=${CMAKE_GENERATOR}"
      -P ${PROJECT_SOURCE_DIR}/cmake/release.cmake
    COMMENT "Making the release in ${LMS_DIST_DIR}"
    VERBATIM)
endif()
