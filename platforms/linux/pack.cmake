# How a Linux build is packed, each archive by its format's own tool from a
# staged `cmake --install`: the Debian package by dpkg-deb (installed under
# /usr, with its man page and changelog compressed and its copyright file),
# the binary tarball by GNU tar (files only, under bin/ and share/, for any
# prefix). Both carry the time EPOCH and fixed owners and modes, so that the
# same build packs to the same bytes whoever packs it, with whatever umask.
#
# Included by the release (cmake/release.cmake), it gives pack_linux. Run
# as a script, by the package target of a Linux build (build.cmake), it
# packs that build:
#   cmake -DSOURCE=... -DBUILD=... -DVERSION=... -DARCH=... -DEPOCH=...
#         -DMAINTAINER=... -DMAINTAINER_KNOWN=... -DREADELF=... -DYEAR=... -P pack.cmake
# Needs dpkg-deb (Debian: dpkg-dev), GNU tar, gzip and readelf.
cmake_minimum_required(VERSION 3.25)
if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # The release's: the build's package target, which carries the release's
  # time (the build was configured with it).
  function(pack_linux name)
    lms_execute(${CMAKE_COMMAND} --build ${WORK}/${name} --target package)
    file(COPY ${WORK}/${name}/lms_${VERSION}_${name}.deb
      ${WORK}/${name}/lms-${VERSION}-linux-${name}.tar.gz DESTINATION ${RELEASE_DIR})
  endfunction()
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/archives.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/notices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/manual.cmake)

if(NOT MAINTAINER_KNOWN)
  message(FATAL_ERROR "lms: the .deb needs a maintainer: configure with -DLMS_PACKAGE_MAINTAINER=\"Name <address>\"")
endif()
lms_debian_changelog(changelog ${VERSION} "${MAINTAINER}" ${EPOCH})
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message(FATAL_ERROR "lms: dpkg-deb is missing: apt-get install dpkg-dev")
endif()

set(deb ${BUILD}/lms_${VERSION}_${ARCH}.deb)
set(tarball ${BUILD}/lms-${VERSION}-linux-${ARCH}.tar.gz)
set(stage ${BUILD}/package)
file(REMOVE_RECURSE ${stage})
file(REMOVE ${deb} ${tarball})

# The .deb's tree.
set(root ${stage}/deb)
lms_execute(${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr --strip)
set(doc ${root}/usr/share/doc/lms)
file(WRITE ${doc}/changelog "${changelog}")
# gzip -n: no name or time stamp in the compressed file.
foreach(file ${root}/usr/share/man/man1/lms.1 ${doc}/changelog)
  lms_execute(gzip -9nf ${file})
endforeach()
file(READ ${SOURCE}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" license "${license}")
# The program also holds what its compiler links into every program: the
# helpers of libgcc, under the GPL with the GCC Runtime Library Exception,
# which lets any program carry them.
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: lms

Files: *
Copyright: ${YEAR} the lms authors
License: Expat

Files: usr/bin/lms bin/lms
Copyright: ${YEAR} the lms authors
           Free Software Foundation, Inc. (the compiler's runtime helpers, libgcc)
License: Expat and GPL-3+ with GCC-exception-3.1

License: Expat
 ${license}
License: GPL-3+ with GCC-exception-3.1
 The compiler's runtime helpers that the program holds are free software;
 you can redistribute them and/or modify them under the terms of the GNU
 General Public License as published by the Free Software Foundation;
 either version 3, or (at your option) any later version.
 .
 Under Section 7 of GPL version 3, you are granted additional permissions
 described in the GCC Runtime Library Exception, version 3.1, as published
 by the Free Software Foundation.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.
")
file(WRITE ${doc}/copyright "${copyright}")

# It depends on libc6, at the newest version of the C library's symbols
# that the program needs; it must need no other library.
execute_process(COMMAND ${READELF} --dynamic --version-info --wide ${root}/usr/bin/lms
  OUTPUT_VARIABLE elf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lms: readelf cannot read ${root}/usr/bin/lms")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]*\\]" needed "${elf}")
foreach(library IN LISTS needed)
  if(NOT library MATCHES "\\[(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-a-z0-9_.]*\\.so\\.[0-9])\\]$")
    message(FATAL_ERROR "lms: the program needs a library beyond the C library's: ${library}")
  endif()
endforeach()
string(REGEX MATCHALL "GLIBC_2\\.[0-9]+" versions "${elf}")
set(newest 0)
foreach(version IN LISTS versions)
  string(REGEX REPLACE "GLIBC_2\\." "" minor "${version}")
  if(minor GREATER newest)
    set(newest ${minor})
  endif()
endforeach()

# Installed-Size: the files' sizes in KiB, as dpkg counts them.
file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE ${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")

# The package's description, its words wrapped as Debian's tools want
# them: each line after a space, and at most 79 columns.
set(words [[
This program simulates one fixed scenario of a least-mean-squares (LMS)
adaptive FIR filter: a 1000 Hz tone sampled at 8000 Hz is fed into a 22-tap
filter with zero initial weights and step size 0.01 for 40 samples, with
twice the cosine of the input's phase as the desired signal.
It writes the desired signal, the filter output and the error into three
trace files, DESIRED, Y_OUT and ERROR, in DOS text format: the same bytes on
every system. A gnuplot script that draws a run is included.]])
string(REGEX REPLACE "[ \n]+" ";" words "${words}")
set(description "")
set(line "")
foreach(word IN LISTS words)
  string(LENGTH "${line} ${word}" width)
  if(width GREATER 79)
    string(APPEND description "${line}\n")
    set(line "")
  endif()
  string(APPEND line " ${word}")
endforeach()
string(APPEND description "${line}\n")

file(MAKE_DIRECTORY ${root}/DEBIAN)
file(WRITE ${root}/DEBIAN/control "Package: lms
Version: ${VERSION}
Architecture: ${ARCH}
Maintainer: ${MAINTAINER}
Installed-Size: ${kib}
Depends: libc6 (>= 2.${newest})
Suggests: gnuplot
Section: science
Priority: optional
Description: simulation of an LMS adaptive filter, with exact trace files
${description}")
lms_normalise_modes(${root})
lms_set_times(${root} ${EPOCH})
lms_execute(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
  ${DPKG_DEB} --root-owner-group -Zxz --build ${root} ${deb})

# The tarball's tree: its man page and plot script name the plot script
# beside the program, wherever the tarball is unpacked.
set(root ${stage}/tar)
lms_execute(${CMAKE_COMMAND} --install ${BUILD} --prefix ${root} --strip)
lms_linux_manual(${BUILD}/lms.1.install [=["$(dirname "$(command -v lms)")/../share/lms/lms.gp"]=]
  ${root}/share/man/man1/lms.1 ${root}/share/lms/lms.gp)
# What each version changed, and the copyright, as the .deb carries them,
# with the licences it finds on a Debian system in full: the tarball is for
# any Linux.
file(COPY_FILE ${SOURCE}/CHANGELOG.md ${root}/share/doc/lms/CHANGELOG.md)
lms_complete_notices(copyright "${copyright}")
file(WRITE ${root}/share/doc/lms/copyright "${copyright}")
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
lms_pack_tarball(${tarball} ${root} ${EPOCH} "${names}")
file(REMOVE_RECURSE ${stage})
message(STATUS "lms: ${deb}\nlms: ${tarball}")
