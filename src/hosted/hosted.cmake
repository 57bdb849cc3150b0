# The hosted systems' facts: where each one's package puts the manual, and
# how the manual tells its users to draw a run (roff, for docs/lms.1.in).
if(WIN32)
  # The Windows zip: lms.exe, the manual as README.txt, the plot script.
  set(LMS_MANUAL README.txt)
  set(plot_script "lms.gp, which comes beside lms.exe")
  set(plot_command "gnuplot C:\\epath\\eto\\elms.gp")  # roff writes a backslash as \e
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  # The WebAssembly zip: lms.wasm, its runner, the manual as README.txt,
  # the plot script.
  set(LMS_MANUAL README.txt)
  set(plot_script "lms.gp, which comes beside lms.wasm")
  set(plot_command "gnuplot path/to/lms.gp")
else()
  set(LMS_MANUAL "man lms")
  set(plot_script "that is installed with the program (under
.I share/lms
of the installation prefix: from the Debian package it is
.IR /usr/share/lms/lms.gp ,
from a source install by default
.IR /usr/local/share/lms/lms.gp )")
  set(plot_command "gnuplot /usr/share/lms/lms.gp")
endif()
set(LMS_MANUAL_PLOT "Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script ${plot_script}:
.PP
.RS
.EX
${plot_command}
.EE
.RE")

# The platform layer of a hosted system: files and standard streams
# through the C library's stdio, and sine and cosine from its maths. The
# tests run the program with other sines over the same files.
add_library(lms_hosted_files STATIC src/hosted/platform.cpp)
target_link_libraries(lms_hosted_files PUBLIC lms_core)
target_compile_definitions(lms_hosted_files PRIVATE "LMS_MANUAL=\"${LMS_MANUAL}\"")
add_library(lms_hosted STATIC src/hosted/maths.cpp)
target_link_libraries(lms_hosted PUBLIC lms_hosted_files)
find_library(MATH_LIBRARY m)
if(MATH_LIBRARY)
  target_link_libraries(lms_hosted PUBLIC m)  # by name, so that a static link takes libm.a
endif()

add_executable(lms src/main.cpp)
target_link_libraries(lms PRIVATE lms_core lms_hosted)
# The run is start-up bound. The program throws nothing, and built without
# exceptions it needs nothing from the C++ runtime library, so --as-needed
# leaves that library (and the cost of loading it) out of the process. Not
# every linker knows the flag (Apple's does not), so it is checked first.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(lms_core PRIVATE -fno-exceptions)
  target_compile_options(lms_hosted PRIVATE -fno-exceptions)
  target_compile_options(lms_hosted_files PRIVATE -fno-exceptions)
  target_compile_options(lms PRIVATE -fno-exceptions)
endif()
# On Linux the program is built with the hardening that Debian builds
# every package with (dpkg-buildflags): the C library's checked functions
# where a size is known (_FORTIFY_SOURCE=2, which needs optimisation), a
# stack guard in functions with arrays, relocations made read-only after
# start-up, and every symbol bound at start-up (-z now), so that they can
# be. None changes the traces. LMS_HARDENING_LINK_OPTIONS gathers these
# link options and --as-needed below: the cost test's floor program takes
# them too, since what the loader does for them is not the program's work.
set(LMS_HARDENING_LINK_OPTIONS "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  foreach(target lms_core lms_hosted lms_hosted_files lms)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
      $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  endforeach()
  set(LMS_HARDENING_LINK_OPTIONS LINKER:-z,relro LINKER:-z,now)
  target_link_options(lms PRIVATE ${LMS_HARDENING_LINK_OPTIONS})
endif()
check_linker_flag(CXX "LINKER:--as-needed" LMS_LINKER_HAS_AS_NEEDED)
if(LMS_LINKER_HAS_AS_NEEDED)
  list(APPEND LMS_HARDENING_LINK_OPTIONS LINKER:--as-needed)
  target_link_options(lms PRIVATE LINKER:--as-needed)
endif()
# Optimised builds optimise across modules where the toolchain can: the
# record writer then formats with the field widths it passes as constants.
# Everything that links lms_core must then be built the same way.
include(CheckIPOSupported)
check_ipo_supported(RESULT LMS_IPO_SUPPORTED OUTPUT ipo_output LANGUAGES CXX)
if(NOT LMS_IPO_SUPPORTED)
  message(STATUS "no interprocedural optimisation with this toolchain")
endif()
function(lms_optimise_across_modules)
  if(LMS_IPO_SUPPORTED)
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
      set_target_properties(${ARGN} PROPERTIES INTERPROCEDURAL_OPTIMIZATION_${config} ON)
    endforeach()
  endif()
endfunction()
lms_optimise_across_modules(lms lms_core lms_hosted lms_hosted_files)

# Installed like any Unix command: the program, its man page, the plot
# script that draws a run, and the README and licence.
install(TARGETS lms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/lms.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES plot/lms.gp DESTINATION ${CMAKE_INSTALL_DATADIR}/lms)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README shows the picture of a run as docs/lms.png, and links the
# guide for developers as docs/DEVELOPING.md.
install(FILES docs/lms.png docs/DEVELOPING.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
include(cmake/package.cmake)

# A WebAssembly build can also make the page that runs lms.wasm in a
# browser (web/web.cmake).
option(LMS_WEB "With the wasm toolchain: build the page lms-VERSION.html and its test" OFF)
if(LMS_WEB)
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
    message(FATAL_ERROR "LMS_WEB needs the wasm toolchain (cmake/wasm.cmake)")
  endif()
  include(web/web.cmake)
endif()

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
