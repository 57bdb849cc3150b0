# For the Debian package of architecture arm64: ARM64 Linux, linked
# dynamically against the C library that Debian ships for it.
set(LMS_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/aarch64.cmake)
