# ARM64 Linux, run under qemu-aarch64.
set(LMS_PROCESSOR aarch64)
set(LMS_TRIPLE aarch64-linux-gnu)
set(LMS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
