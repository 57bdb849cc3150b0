# The DOS package's facts: where LMS.ZIP puts the manual, and how the
# manual tells a DOS user to draw a run (roff, for docs/lms.1.in).
set(LMS_MANUAL "DOC\\LMS\\LMS.TXT")
set(LMS_MANUAL_PLOT "To draw the run, copy the three files to a system with gnuplot and the
plot script lms.gp, which comes with the program for Linux, Windows and
WebAssembly.")

# LMS.COM: the program's own modules with the DOS platform layer, linked into
# a flat .COM file by com.ld. Configured by src/dos/toolchain.cmake.
add_executable(lms
  src/dos/dos.cpp src/dos/dos.h
  src/dos/platform.cpp
  src/dos/runtime.cpp
  src/dos/start.cpp)
target_link_libraries(lms PRIVATE lms_core)
string(REPLACE "\\" "\\\\" manual_literal "${LMS_MANUAL}")  # as a C string
set_source_files_properties(src/dos/platform.cpp PROPERTIES
  COMPILE_DEFINITIONS "LMS_MANUAL=\"${manual_literal}\"")
# The compiler must not turn the memory functions' own loops into calls to
# themselves.
set_source_files_properties(src/dos/runtime.cpp PROPERTIES
  COMPILE_OPTIONS -fno-tree-loop-distribute-patterns)
set_target_properties(lms PROPERTIES OUTPUT_NAME LMS SUFFIX .COM
  LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/com.ld)
target_link_options(lms PRIVATE -T ${CMAKE_CURRENT_LIST_DIR}/com.ld LINKER:--gc-sections)
# As small as GCC makes it: -Oz, after the build type's -Os, also trades
# speed for size where -Os would not.
foreach(target lms_core lms)
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections -Oz)
endforeach()
