# 32-bit x86 Linux, run under qemu-i386. x87 arithmetic is the default on
# i686: each assignment is rounded to double.
set(LMS_PROCESSOR i686)
set(LMS_TRIPLE i686-linux-gnu)
set(LMS_QEMU qemu-i386)
set(CMAKE_C_FLAGS_INIT -ffloat-store)
set(CMAKE_CXX_FLAGS_INIT -ffloat-store)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
