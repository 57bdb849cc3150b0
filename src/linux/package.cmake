# The Debian package, a binary tarball and a source tarball, built by CPack:
#   cmake --workflow --preset package                  (lms_VERSION_ARCH.deb, lms-VERSION-linux-ARCH.tar.gz)
#   cmake --build build/release --target package_source   (lms-VERSION.tar.gz)
set(CPACK_PACKAGE_NAME lms)
set(CPACK_PACKAGE_VENDOR "the lms authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulation of an LMS adaptive filter, with exact trace files")
set(CPACK_PACKAGE_DESCRIPTION
"This program simulates one fixed scenario of a least-mean-squares (LMS)
adaptive FIR filter: a 1000 Hz tone sampled at 8000 Hz is fed into a 22-tap
filter with zero initial weights and step size 0.01 for 40 samples, with
twice the cosine of the input's phase as the desired signal.
It writes the desired signal, the filter output and the error into three
trace files, DESIRED, Y_OUT and ERROR, in DOS text format: the same bytes on
every system. A gnuplot script that draws a run is included.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

# Who maintains the package: Debian's DEBFULLNAME and DEBEMAIL when set,
# otherwise the author of the last commit. The project has no web page, so
# the package names none.
# Whether the sources are a git checkout of their own (not a tarball's,
# unpacked in some other repository): only then do the commits and the list
# of tracked files speak for them.
find_package(Git QUIET)
set(LMS_GIT_CHECKOUT FALSE)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    if(top STREQUAL source)
      set(LMS_GIT_CHECKOUT TRUE)
    endif()
  endif()
endif()
set(maintainer "")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
elseif(LMS_GIT_CHECKOUT)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 "--format=%an <%ae>"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0)
    set(maintainer "")
  endif()
endif()
set(LMS_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING
  "The Debian package's Maintainer, as \"Name <address>\"")
set(LMS_PACKAGE_MAINTAINER_KNOWN FALSE)  # "Name <address>"; cpack-options.cmake checks it
if(LMS_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
  set(LMS_PACKAGE_MAINTAINER_KNOWN TRUE)
else()
  message(STATUS "package: no maintainer known; set LMS_PACKAGE_MAINTAINER to \"Name <address>\" to build the .deb")
endif()
set(CPACK_PACKAGE_CONTACT "${LMS_PACKAGE_MAINTAINER}")

# The release date, which the man page, the changelog and the copyright
# file show.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date_ok "${LMS_RELEASE_DATE}")
if(NOT date_ok)
  message(FATAL_ERROR "LMS_RELEASE_DATE \"${LMS_RELEASE_DATE}\" is not YYYY-MM-DD")
endif()
set(LMS_RELEASE_YEAR ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
# The calendar sum below counts the year from March: January and February
# belong to the year before.
set(year ${LMS_RELEASE_YEAR})
if(month LESS 3)
  math(EXPR year "${year} - 1")
  math(EXPR shifted_month "${month} + 9")
else()
  math(EXPR shifted_month "${month} - 3")
endif()
# The days from 1970-01-01 to the release date (Hinnant's days_from_civil).
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR LMS_RELEASE_EPOCH "(${era} * 146097 + ${day_of_era} - 719468) * 86400 + 12 * 3600")

# The changelog's RFC 2822 date: noon of the release date, which
# string(TIMESTAMP) formats when SOURCE_DATE_EPOCH says it is now.
set(had_epoch FALSE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(had_epoch TRUE)
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${LMS_RELEASE_EPOCH})
string(TIMESTAMP LMS_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(had_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

# The archives' time stamps: SOURCE_DATE_EPOCH when set, otherwise the time
# of the last commit, otherwise (in sources without their history, such as
# the source tarball's) noon of the release date, so that packing the same
# sources twice gives the same bytes. Applied when CPack runs, by
# src/linux/cpack-options.cmake.
set(LMS_SOURCE_DATE_EPOCH "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(LMS_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
elseif(LMS_GIT_CHECKOUT)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE LMS_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(NOT git_status EQUAL 0)
    set(LMS_SOURCE_DATE_EPOCH "")
  endif()
endif()
if(LMS_SOURCE_DATE_EPOCH STREQUAL "")
  set(LMS_SOURCE_DATE_EPOCH ${LMS_RELEASE_EPOCH})
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # lms_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The architecture, as Debian names it: the cross toolchain's (see
# src/linux/debian-ARCH.cmake), else the one dpkg runs on. A native package's
# Depends comes from dpkg-shlibdeps. For a cross build that would name the
# cross C library's package (libc6-arm64-cross), which no system of that
# architecture has: src/linux/cpack-options.cmake names libc6 instead, at the
# newest symbol version the program needs.
if(LMS_DEBIAN_ARCH)
  set(LMS_PACKAGE_ARCH ${LMS_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LMS_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  find_program(LMS_READELF NAMES ${CMAKE_READELF} readelf)
  set(LMS_PROGRAM ${PROJECT_BINARY_DIR}/lms)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE LMS_PACKAGE_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE dpkg_status ERROR_QUIET)
  if(NOT dpkg_status EQUAL 0)
    string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" LMS_PACKAGE_ARCH)
  endif()
endif()
# The binary tarball: lms-VERSION-linux-ARCH.tar.gz.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${LMS_PACKAGE_ARCH})
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnuplot)

# The source tarball holds the sources. In a git checkout they are the
# tracked files, as they are in the work tree, which src/linux/cpack-options.cmake
# stages when CPack runs. Elsewhere they are the tree less what is not a
# source: build output (the presets build inside the tree, in build/), a
# repository, what an editor leaves behind.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES
  "/build/" "/build-[^/]*/" "/_CPack_Packages/" "/\\\\.git/" "/\\\\.git$"
  "/\\\\.cache/" "/compile_commands\\\\.json$" "/CMakeUserPresets\\\\.json$"
  "\\\\.swp$" "~$" "\\\\.orig$" "\\\\.rej$")

set(LMS_PACKAGE_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-layout.cmake.in
  ${PROJECT_BINARY_DIR}/debian-layout.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/debian-layout.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/src/linux/after-pack.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-options.cmake.in
  ${PROJECT_BINARY_DIR}/cpack-options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-options.cmake)

include(CPack)
