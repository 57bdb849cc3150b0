# 32-bit ARM Linux with hardware floating point, run under qemu-arm.
set(LMS_PROCESSOR arm)
set(LMS_TRIPLE arm-linux-gnueabihf)
set(LMS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
