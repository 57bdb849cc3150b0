# Builds LMS.COM, a 16-bit real-mode MS-DOS program, with Debian's
# g++-i686-linux-gnu, and runs it in DOSBox (Debian: dosbox) through
# platforms/dos/dosbox-run.sh. The dos preset builds it MinSizeRel: a .COM file is
# one 64 KiB segment for code, data and stack.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/platforms.cmake)
lms_require(i686-linux-gnu-g++ g++-i686-linux-gnu)
lms_require(dosbox dosbox)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(LMS_SYSTEM dos)  # the platform: platforms/dos/build.cmake
# Real-mode code for the i386 with x87 arithmetic, each assignment rounded to
# double; freestanding: no C or C++ library, no exceptions, no unwind tables.
# The stack is kept 4-byte aligned: nothing in the program needs more, and
# realigning it costs code in every function.
set(CMAKE_CXX_FLAGS_INIT
  "-m16 -march=i386 -mpreferred-stack-boundary=2 -ffloat-store -ffreestanding -fno-exceptions -fno-rtti -fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics")
# The ELF file that the link writes is only turned into LMS.COM: it needs
# no build ID, and its one segment is, as DOS has it, readable, writable
# and executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -no-pie -static -Wl,--build-id=none -Wl,--no-warn-rwx-segments")
# There is no C library to link a test program against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/dosbox-run.sh)
