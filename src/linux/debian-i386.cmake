# For the Debian package of architecture i386: 32-bit x86 Linux, linked
# dynamically against the C library that Debian ships for it.
set(LMS_DEBIAN_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/i686.cmake)
