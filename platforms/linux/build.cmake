# Linux, and any other Unix-like system built from the sources: the
# program is installed like any Unix command, with its man page and the
# plot script, and packed as a Debian package and a tarball
# (pack.cmake). toolchain.cmake builds it for the
# other CPUs of cmake/platforms.cmake and runs it under qemu-user.

# On Linux the program is built with the hardening that Debian builds
# every package with (dpkg-buildflags): the C library's checked functions
# where a size is known (_FORTIFY_SOURCE=2, which needs optimisation), a
# stack guard in functions with arrays, relocations made read-only after
# start-up, and every symbol bound at start-up (-z now), so that they can
# be; and the C library called through its table of addresses directly,
# with no jump through a stub (-fno-plt), which is a jump less a call
# (about 200 instructions a run). None changes the traces.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  set(LMS_SYSTEM_COMPILE_OPTIONS -fstack-protector-strong -fno-plt
    $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  set(LMS_SYSTEM_LINK_OPTIONS LINKER:-z,relro LINKER:-z,now)
endif()

include(cmake/hosted.cmake)

# Installed like any Unix command: the program, its man page, the plot
# script that draws a run, and the README with what it links, and the
# licence. First of all, the install notes which of its folders (each
# destination and the folders above it, the prefix's included) are not
# there yet, in BUILD/install_folders.txt, so that the uninstall target
# takes away those alone: a folder that was there before stays, empty or
# not. A later install adds what it makes to the note.
set(folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DOCDIR}/docs ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DATADIR}/lms)
install(CODE "set(folders \"${folders}\")
  set(note [=[${PROJECT_BINARY_DIR}/install_folders.txt]=])
  set(made \"\")
  if(EXISTS \"\${note}\")
    file(STRINGS \"\${note}\" made)
  endif()
  foreach(folder IN LISTS folders)
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(folder \"\$ENV{DESTDIR}\${folder}\")
    while(NOT IS_DIRECTORY \"\${folder}\" AND NOT folder MATCHES \"^/?$\")
      list(APPEND made \"\${folder}\")
      get_filename_component(folder \"\${folder}\" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES made)
  list(JOIN made \"\\n\" lines)
  file(WRITE \"\${note}\" \"\${lines}\\n\")")
install(TARGETS lms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/lms.webp docs/page.webp docs/DEVELOPING.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# And taken away again, with the folders it made.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
    -DFOLDERS=${PROJECT_BINARY_DIR}/install_folders.txt
    -P ${PROJECT_SOURCE_DIR}/platforms/linux/uninstall.cmake
  VERBATIM)

# The man page and the plot script's own comment name the script where the
# install puts it, which is known only as it installs (cmake --install
# --prefix, or a package's staging): lms.1.install keeps the place for it,
# and the install's script (install-manual.cmake, configured with this
# build's folders) fills it in. The tarball's packing makes them again for
# the folder it is unpacked into (pack.cmake). The build's own lms.1 names
# where a plain `cmake --install` puts it.
configure_file(docs/lms.1.in ${PROJECT_BINARY_DIR}/lms.1.install @ONLY)
set(LMS_PLOT_INSTALLED ${CMAKE_INSTALL_FULL_DATADIR}/lms/lms.gp)
string(CONFIGURE "${LMS_MANUAL_PLOT}" LMS_MANUAL_PLOT @ONLY)
configure_file(platforms/linux/install-manual.cmake.in ${PROJECT_BINARY_DIR}/install-manual.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/install-manual.cmake)
install(FILES ${PROJECT_BINARY_DIR}/installed/lms.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/installed/lms.gp DESTINATION ${CMAKE_INSTALL_DATADIR}/lms)

# The Debian package and the binary tarball, each packed by pack.cmake:
#   cmake --workflow --preset package      (lms_VERSION_ARCH.deb, lms-VERSION-linux-ARCH.tar.gz)
# Who maintains the package: the author of the last commit, as the tree
# says, not the builder's shell (DEBFULLNAME and DEBEMAIL are not read);
# -DLMS_PACKAGE_MAINTAINER names one where there is no history. The project
# has no web page, so the package names none.
set(maintainer "")
if(LMS_GIT_CHECKOUT)
  lms_git(${PROJECT_SOURCE_DIR} maintainer log -1 "--format=%an <%ae>")
  if(NOT maintainer_STATUS EQUAL 0)
    set(maintainer "")
  endif()
endif()
set(LMS_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING
  "The Debian package's Maintainer, as \"Name <address>\"")
set(LMS_PACKAGE_MAINTAINER_KNOWN FALSE)
if(LMS_PACKAGE_MAINTAINER MATCHES "^[^<>\n]+ <[^<>@ \n]+@[^<> \n]+>$")
  set(LMS_PACKAGE_MAINTAINER_KNOWN TRUE)
else()
  message(STATUS "package: no maintainer known; set LMS_PACKAGE_MAINTAINER to \"Name <address>\" to build the .deb")
endif()

# The architecture, as Debian names it: the cross toolchain's
# (toolchain.cmake with LMS_LINK=dynamic), else the one dpkg runs
# on.
if(LMS_DEBIAN_ARCH)
  set(LMS_PACKAGE_ARCH ${LMS_DEBIAN_ARCH})
else()
  execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE LMS_PACKAGE_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE dpkg_status ERROR_QUIET)
  if(NOT dpkg_status EQUAL 0)
    string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" LMS_PACKAGE_ARCH)
  endif()
endif()
find_program(LMS_READELF NAMES ${CMAKE_READELF} readelf)

# `package`: the .deb and the binary tarball in the build's folder.
add_custom_target(package
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR}
    -DVERSION=${PROJECT_VERSION} -DARCH=${LMS_PACKAGE_ARCH} -DEPOCH=${LMS_SOURCE_DATE_EPOCH}
    "-DMAINTAINER=${LMS_PACKAGE_MAINTAINER}" -DMAINTAINER_KNOWN=${LMS_PACKAGE_MAINTAINER_KNOWN}
    -DREADELF=${LMS_READELF} -DYEAR=${LMS_RELEASE_YEAR}
    -P ${CMAKE_CURRENT_LIST_DIR}/pack.cmake
  DEPENDS lms
  COMMENT "Packing lms_${PROJECT_VERSION}_${LMS_PACKAGE_ARCH}.deb and lms-${PROJECT_VERSION}-linux-${LMS_PACKAGE_ARCH}.tar.gz"
  VERBATIM)
