# The platforms: every fact of each stands here once. The build, the Linux
# cross toolchain, the release, the manifest that its check reads
# (cmake/manifest.cmake) and CI take them from here.
#
# A Linux CPU: lms_cpu(NAME PROCESSOR p TRIPLE t [QEMU q]
# [RELEASE] [FLAGS f...] [RUNS_ON d...] PACKAGES package...):
#   NAME      Debian's name for the architecture: its presets', its build
#             folders' and its packages' (platforms/linux/toolchain.cmake
#             builds for it)
#   PROCESSOR CMAKE_SYSTEM_PROCESSOR
#   TRIPLE    the GNU triple of its compilers and C library (/usr/TRIPLE)
#   QEMU      qemu-user's program for it; a CPU without one is the host's,
#             built by the host's own compiler with no toolchain file
#   RELEASE   the release carries its .deb and tarball
#   FLAGS     what its compilers need to compute as every other build does
#   RUNS_ON   Debian architectures that also run its program natively
#   PACKAGES  the Debian packages that build and run it
# A system: lms_system(FOLDER [RELEASE]): platforms/FOLDER holds its build and
# its facts (facts.cmake: its manual, its packages, how the release builds
# it); RELEASE: the release carries its artifacts.
include_guard(GLOBAL)

set(LMS_CPUS "")
set(LMS_QEMU_CPUS "")  # the CPUs run under qemu-user, each with presets of its own
set(LMS_HOST_CPU "")   # the host's: the one without QEMU
set(LMS_SYSTEMS "")

function(lms_cpu name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RELEASE" "PROCESSOR;TRIPLE;QEMU" "FLAGS;RUNS_ON;PACKAGES")
  foreach(field PROCESSOR TRIPLE PACKAGES)
    if(NOT arg_${field})
      message(FATAL_ERROR "lms: the CPU ${name} in cmake/platforms.cmake has no ${field}")
    endif()
  endforeach()
  set(LMS_CPUS ${LMS_CPUS} ${name} PARENT_SCOPE)
  if(arg_QEMU)
    set(LMS_QEMU_CPUS ${LMS_QEMU_CPUS} ${name} PARENT_SCOPE)
  else()
    set(LMS_HOST_CPU ${name} PARENT_SCOPE)
  endif()
  foreach(field RELEASE PROCESSOR TRIPLE QEMU FLAGS RUNS_ON PACKAGES)
    set(LMS_CPU_${name}_${field} "${arg_${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(lms_system folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RELEASE" "" "")
  # Its folder comes with its line: without it every configuration would
  # fail on CMake's own words.
  foreach(file build.cmake facts.cmake)
    if(NOT EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../platforms/${folder}/${file})
      message(FATAL_ERROR "lms: the system ${folder} in cmake/platforms.cmake has no platforms/${folder}/${file}: "
        "make its folder as docs/DEVELOPING.md says (A new system)")
    endif()
  endforeach()
  set(LMS_SYSTEMS ${LMS_SYSTEMS} ${folder} PARENT_SCOPE)
  set(LMS_SYSTEM_${folder}_RELEASE ${arg_RELEASE} PARENT_SCOPE)
endfunction()

lms_cpu(amd64   PROCESSOR x86_64  TRIPLE x86_64-linux-gnu                        RELEASE
        PACKAGES g++)
lms_cpu(arm64   PROCESSOR aarch64 TRIPLE aarch64-linux-gnu   QEMU qemu-aarch64   RELEASE
        PACKAGES g++-aarch64-linux-gnu qemu-user)
lms_cpu(i386    PROCESSOR i686    TRIPLE i686-linux-gnu      QEMU qemu-i386      RELEASE
        FLAGS -ffloat-store  # x87 arithmetic: each assignment rounded to double
        RUNS_ON amd64 PACKAGES g++-i686-linux-gnu qemu-user libc6-i386)
lms_cpu(s390x   PROCESSOR s390x   TRIPLE s390x-linux-gnu     QEMU qemu-s390x
        PACKAGES g++-s390x-linux-gnu qemu-user)
lms_cpu(armhf   PROCESSOR arm     TRIPLE arm-linux-gnueabihf QEMU qemu-arm       RELEASE
        PACKAGES g++-arm-linux-gnueabihf qemu-user)
lms_cpu(riscv64 PROCESSOR riscv64 TRIPLE riscv64-linux-gnu   QEMU qemu-riscv64
        PACKAGES g++-riscv64-linux-gnu qemu-user)
lms_cpu(m68k    PROCESSOR m68k    TRIPLE m68k-linux-gnu      QEMU qemu-m68k
        FLAGS -ffloat-store  # the 68881 computes in extended precision, as the x87 does
        PACKAGES g++-m68k-linux-gnu qemu-user)

lms_system(linux   RELEASE)
lms_system(windows RELEASE)
lms_system(dos     RELEASE)
lms_system(wasi    RELEASE)

# lms_require(PROGRAM PACKAGE [VARIABLE]): stops the configuration, in one
# line naming the Debian package, when PROGRAM is not on PATH; else sets
# VARIABLE (if given) to its path.
function(lms_require program package)
  find_program(lms_found_${program} ${program} NO_CACHE)
  if(NOT lms_found_${program})
    message(FATAL_ERROR "lms: ${program} is missing: apt-get install ${package}")
  endif()
  if(ARGC GREATER 2)
    set(${ARGV2} ${lms_found_${program}} PARENT_SCOPE)
  endif()
endfunction()
