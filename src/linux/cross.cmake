# Cross-compiles lms for Linux with Debian's g++-LMS_TRIPLE (the package is
# named after the triple with its underscores as dashes), statically linked,
# and runs it through qemu-user (Debian: qemu-user) as LMS_QEMU. Included by
# src/linux/ARCH.cmake, which sets LMS_PROCESSOR, LMS_TRIPLE and LMS_QEMU.
# For a Debian package (src/linux/debian-ARCH.cmake, which sets LMS_DEBIAN_ARCH)
# it links dynamically against Debian's cross C library instead, which qemu
# then loads from /usr/LMS_TRIPLE.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LMS_PROCESSOR})
set(CMAKE_C_COMPILER ${LMS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LMS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${LMS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(LMS_DEBIAN_ARCH)
  # The compiler's helpers (64-bit division on 32-bit ARM) are linked in,
  # so that the package needs no library but the C library.
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static-libgcc)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LMS_QEMU} -L /usr/${LMS_TRIPLE})
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LMS_QEMU})
endif()
