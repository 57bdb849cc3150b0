# Big-endian s390x Linux, run under qemu-s390x.
set(LMS_PROCESSOR s390x)
set(LMS_TRIPLE s390x-linux-gnu)
set(LMS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
