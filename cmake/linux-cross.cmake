# Cross-compiles lms for Linux on LMS_ARCH with Debian's
# g++-LMS_ARCH-linux-gnu, statically linked, and runs it through qemu-user
# (Debian: qemu-user) as LMS_QEMU. Included by cmake/linux-ARCH.cmake.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LMS_ARCH})
set(CMAKE_C_COMPILER ${LMS_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${LMS_ARCH}-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LMS_ARCH}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LMS_QEMU})
