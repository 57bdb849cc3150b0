# LMS.COM: the program's own modules with the DOS platform layer, linked into
# a flat .COM file by com.ld. Configured by platforms/dos/toolchain.cmake.
add_executable(lms
  src/dos/dos.cpp src/dos/dos.h
  src/dos/platform.cpp
  src/dos/runtime.cpp
  src/dos/start.cpp)
target_link_libraries(lms PRIVATE lms_core)
string(REPLACE "\\" "\\\\" manual_literal "${LMS_MANUAL}")  # as a C string
set_source_files_properties(src/dos/platform.cpp PROPERTIES
  COMPILE_DEFINITIONS "LMS_MANUAL=\"${manual_literal}\";LMS_COMMAND=\"${LMS_COMMAND}\";LMS_NATIVE_HELP=\"${LMS_NATIVE_HELP}\"")
# The compiler must not turn the memory functions' own loops into calls to
# themselves.
set_source_files_properties(src/dos/runtime.cpp PROPERTIES
  COMPILE_OPTIONS "-fno-tree-loop-distribute-patterns;-fno-lto")
# lms_dos_com(TARGET NAME): TARGET linked by com.ld as NAME.COM. The link
# writes an ELF file; objcopy turns it, in place, into the flat file that
# DOS loads: the sections' bytes from offset 0x100 on.
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "lms: objcopy for ${CMAKE_CXX_COMPILER} is missing: apt-get install binutils-i686-linux-gnu")
endif()
function(lms_dos_com target name)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .COM
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/dos/com.ld)
  target_link_options(${target} PRIVATE -T ${PROJECT_SOURCE_DIR}/src/dos/com.ld LINKER:--gc-sections)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
lms_dos_com(lms LMS)
# As small as GCC makes it: -Oz, after the build type's -Os, also trades
# speed for size where -Os would not; without the loop optimiser and the
# dominator passes, whose copies of loop tests and jumps cost bytes here
# (160 in all, the same traces).
foreach(target lms_core lms)
  target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections -Oz -fno-jump-tables
    -fno-tree-loop-optimize -fno-tree-dominator-opts)
endforeach()
# Optimised across modules, as the hosted builds are, unless the builder
# decides otherwise (CMAKE_INTERPROCEDURAL_OPTIMIZATION): about 1.6 KB
# smaller. The link optimises, so it takes -Oz too. runtime.cpp stays out:
# the compiler calls its functions only after that optimisation, which
# would otherwise have dropped them as unused.
if(NOT DEFINED CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  set_property(TARGET lms_core lms PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
endif()
target_link_options(lms PRIVATE -Oz)
