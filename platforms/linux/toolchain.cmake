# Cross-compiles lms for Linux on the CPU LMS_CPU, one of cmake/platforms.cmake,
# with Debian's g++-TRIPLE, and runs it through qemu-user: statically linked,
# for the presets' tests; with LMS_LINK=dynamic, for a Debian package,
# against Debian's cross C library, which qemu then loads from /usr/TRIPLE.
#   cmake --preset arm64    (the presets set LMS_CPU to their name)
#   cmake --toolchain platforms/linux/toolchain.cmake -DLMS_CPU=arm64 -DLMS_LINK=dynamic ...
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/platforms.cmake)
# The projects that CMake's checks make read this file too, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LMS_CPU LMS_LINK)
if(NOT LMS_CPU IN_LIST LMS_QEMU_CPUS)
  string(REPLACE ";" ", " cpus "${LMS_QEMU_CPUS}")
  message(FATAL_ERROR "lms: LMS_CPU is \"${LMS_CPU}\", not one of ${cpus} (cmake/platforms.cmake)")
endif()
set(triple ${LMS_CPU_${LMS_CPU}_TRIPLE})
string(REPLACE "_" "-" compiler_package "g++-${triple}")
lms_require(${triple}-g++ ${compiler_package})
lms_require(${LMS_CPU_${LMS_CPU}_QEMU} qemu-user)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LMS_CPU_${LMS_CPU}_PROCESSOR})
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
string(REPLACE ";" " " flags "${LMS_CPU_${LMS_CPU}_FLAGS}")
set(CMAKE_C_FLAGS_INIT "${flags}")
set(CMAKE_CXX_FLAGS_INIT "${flags}")
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(LMS_LINK STREQUAL "dynamic")
  # The compiler's helpers (64-bit division on 32-bit ARM) are linked in,
  # so that the package needs no library but the C library.
  set(LMS_DEBIAN_ARCH ${LMS_CPU})
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static-libgcc)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LMS_CPU_${LMS_CPU}_QEMU} -L /usr/${triple})
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LMS_CPU_${LMS_CPU}_QEMU})
endif()
