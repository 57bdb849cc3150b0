# Motorola 68k Linux, run under qemu-m68k. The 68881 computes in extended
# precision, as the x87 does: -ffloat-store rounds each assignment to double.
set(LMS_PROCESSOR m68k)
set(LMS_TRIPLE m68k-linux-gnu)
set(LMS_QEMU qemu-m68k)
set(CMAKE_C_FLAGS_INIT -ffloat-store)
set(CMAKE_CXX_FLAGS_INIT -ffloat-store)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
