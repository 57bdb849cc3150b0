# The Debian package and the binary tarball of a Linux build, each made by
# its format's own tool from a staged `cmake --install` (src/linux/pack.cmake):
#   cmake --workflow --preset package      (lms_VERSION_ARCH.deb, lms-VERSION-linux-ARCH.tar.gz)
# and the maintainer, the time stamps and the architecture they carry.

# Who maintains the package: the author of the last commit, as the tree
# says, not the builder's shell (DEBFULLNAME and DEBEMAIL are not read);
# -DLMS_PACKAGE_MAINTAINER names one where there is no history. The project
# has no web page, so the package names none.
set(maintainer "")
if(LMS_GIT_CHECKOUT)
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
set(LMS_PACKAGE_MAINTAINER_KNOWN FALSE)
if(LMS_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<> ]+>$")
  set(LMS_PACKAGE_MAINTAINER_KNOWN TRUE)
else()
  message(STATUS "package: no maintainer known; set LMS_PACKAGE_MAINTAINER to \"Name <address>\" to build the .deb")
endif()

# The architecture, as Debian names it: the cross toolchain's
# (src/linux/toolchain.cmake with LMS_LINK=dynamic), else the one dpkg runs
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
