# 64-bit RISC-V Linux, run under qemu-riscv64.
set(LMS_PROCESSOR riscv64)
set(LMS_TRIPLE riscv64-linux-gnu)
set(LMS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
