# The table of platforms against Debian: each Linux CPU's Debian
# architecture has the CPU's GNU triple and CMake processor as Debian names
# them (dpkg-architecture), so that a line named after another
# architecture (armel for armhf, say) cannot pack a program for one under
# the other's name.
#   cmake -DSOURCE=... -P table.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/platforms.cmake)
lms_require(dpkg-architecture dpkg-dev DPKG_ARCHITECTURE)
set(wrong "")
foreach(cpu IN LISTS LMS_CPUS)
  foreach(pair "TRIPLE;DEB_HOST_GNU_TYPE" "PROCESSOR;DEB_HOST_GNU_CPU")
    list(GET pair 0 field)
    list(GET pair 1 query)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -a ${cpu} -q${query}
      RESULT_VARIABLE status OUTPUT_VARIABLE debian ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
      string(APPEND wrong "\n  ${cpu}: dpkg-architecture knows no architecture ${cpu}")
    elseif(NOT debian STREQUAL LMS_CPU_${cpu}_${field})
      string(APPEND wrong "\n  ${cpu}: its ${field} is ${LMS_CPU_${cpu}_${field}}, but Debian's ${cpu} has ${debian}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "cmake/platforms.cmake disagrees with Debian:${wrong}")
endif()
