# The platform layer that Linux, Windows and WASI share (each has its own
# facts in platforms/SYSTEM/facts.cmake; its build.cmake includes this file): files
# through the system's open, write, read and close, the standard streams
# through write (on Windows, the C runtime's stdout and stderr), and sine
# and cosine from the C library's maths. The tests run the
# program with other sines over the same files.
add_library(lms_hosted STATIC src/hosted/platform.cpp)
target_link_libraries(lms_hosted PUBLIC lms_core)
target_compile_definitions(lms_hosted PRIVATE "LMS_MANUAL=\"${LMS_MANUAL}\""
  "LMS_COMMAND=\"${LMS_COMMAND}\"")
if(LMS_NATIVE_HELP)
  target_compile_definitions(lms_hosted PRIVATE "LMS_NATIVE_HELP=\"${LMS_NATIVE_HELP}\"")
endif()
# The 64-bit file interfaces and times, which a 32-bit C library (i686,
# armhf, m68k) leaves out by default: a 32-bit inode number would make a
# file on a large disk one that cannot be identified. platform.cpp refuses
# to build without them.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_compile_definitions(lms_hosted PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
endif()
add_library(lms_hosted_maths STATIC src/hosted/maths.cpp)
target_link_libraries(lms_hosted_maths PUBLIC lms_hosted)
find_library(MATH_LIBRARY m)
if(MATH_LIBRARY)
  target_link_libraries(lms_hosted_maths PUBLIC m)  # by name, so that a static link takes libm.a
endif()

# The program's entry: a system whose command line is not bytes has its own
# (LMS_MAIN, set in platforms/SYSTEM/build.cmake).
if(NOT LMS_MAIN)
  set(LMS_MAIN src/main.cpp)
endif()
add_executable(lms ${LMS_MAIN})
target_link_libraries(lms PRIVATE lms_core lms_hosted_maths)
# The run is start-up bound. The program throws nothing, and built without
# exceptions it needs nothing from the C++ runtime library, so --as-needed
# leaves that library (and the cost of loading it) out of the process. Not
# every linker knows the flag (Apple's does not), so it is checked first.
# LMS_LINK_OPTIONS gathers the link options of lms: the cost test's floor
# program takes them too, since what the loader does for them is not the
# program's own work.
set(LMS_LINK_OPTIONS "")
# Nor does it read errno after sine or cosine: without -fno-math-errno
# they could not be one sincos call, nor be moved.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(target lms_core lms_hosted_maths lms_hosted lms)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-math-errno)
  endforeach()
endif()
# Nor does it call the C library for loops of its own: the loops that zero
# the filter and move its delay line stay loops, cheaper than the loader's
# binding of memset and memmove under -z now (print() counts its own text
# for the same reason).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(own_loops -fno-tree-loop-distribute-patterns)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(own_loops -fno-builtin-memset -fno-builtin-memcpy -fno-builtin-memmove)
endif()
foreach(target lms_core lms_hosted_maths lms_hosted lms)
  target_compile_options(${target} PRIVATE ${own_loops})
endforeach()
check_linker_flag(CXX "LINKER:--as-needed" LMS_LINKER_HAS_AS_NEEDED)
if(LMS_LINKER_HAS_AS_NEEDED)
  list(APPEND LMS_LINK_OPTIONS LINKER:--as-needed)
endif()
list(APPEND LMS_LINK_OPTIONS ${LMS_SYSTEM_LINK_OPTIONS})
# Where warnings are errors, so are the linker's (which compilers' -Werror
# does not reach): a warning of the cross-module link is seen.
if(CMAKE_COMPILE_WARNING_AS_ERROR)
  check_linker_flag(CXX "LINKER:--fatal-warnings" LMS_LINKER_HAS_FATAL_WARNINGS)
  if(LMS_LINKER_HAS_FATAL_WARNINGS)
    target_link_options(lms PRIVATE LINKER:--fatal-warnings)
  endif()
endif()
target_link_options(lms PRIVATE ${LMS_LINK_OPTIONS})
foreach(target lms_core lms_hosted_maths lms_hosted lms)
  target_compile_options(${target} PRIVATE ${LMS_SYSTEM_COMPILE_OPTIONS})
endforeach()
