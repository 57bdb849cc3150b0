# Cross-compiles lms for 64-bit Windows with MinGW-w64 (Debian:
# g++-mingw-w64-x86-64-posix) and runs it under Wine (Debian: wine and wine64).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/platforms.cmake)
lms_require(x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix)
lms_require(wine wine)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# One self-contained .exe: no MinGW runtime DLLs to find at run time. No
# time stamp in its header, so that the same sources link the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
