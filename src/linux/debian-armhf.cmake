# For the Debian package of architecture armhf: 32-bit ARM Linux with hardware floating point, linked
# dynamically against the C library that Debian ships for it.
set(LMS_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/armhf.cmake)
