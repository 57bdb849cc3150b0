# Big-endian s390x Linux, run under qemu-s390x.
set(LMS_ARCH s390x)
set(LMS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
