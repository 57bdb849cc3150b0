# What each version's release carries, once it is cut: its Linux CPUs and
# its systems, as the table (cmake/platforms.cmake) gave them then. A
# version's release never changes: a release whose table carries others is
# refused, and names the version to cut. cmake/new-version.cmake adds the
# line of each version it cuts, from the table as it is then; change a
# line only for a version that has not been released.
#   lms_released(VERSION CPUS cpu... SYSTEMS system...)
#   lms_carried(CPUS SYSTEMS): what the table carries now, into CPUS and SYSTEMS
#   lms_next_version(RESULT VERSION): the version after VERSION, by its last number
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
set(LMS_RELEASED_FILE ${CMAKE_CURRENT_LIST_FILE})

function(lms_released version)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CPUS;SYSTEMS")
  set(LMS_RELEASED_${version}_CPUS "${arg_CPUS}" PARENT_SCOPE)
  set(LMS_RELEASED_${version}_SYSTEMS "${arg_SYSTEMS}" PARENT_SCOPE)
endfunction()

function(lms_carried cpus systems)
  foreach(kind CPU SYSTEM)
    set(carried "")
    foreach(name IN LISTS LMS_${kind}S)
      if(LMS_${kind}_${name}_RELEASE)
        list(APPEND carried ${name})
      endif()
    endforeach()
    set(carried_${kind} "${carried}")
  endforeach()
  set(${cpus} "${carried_CPU}" PARENT_SCOPE)
  set(${systems} "${carried_SYSTEM}" PARENT_SCOPE)
endfunction()

function(lms_next_version result version)
  string(REGEX MATCH "[0-9]+$" last "${version}")
  string(REGEX REPLACE "[0-9]+$" "" stem "${version}")
  if(stem STREQUAL "" OR NOT version MATCHES "\\.[0-9]+\\.")
    set(${result} "${version}.1" PARENT_SCOPE)  # X.Y gives X.Y.1
  else()
    math(EXPR last "${last} + 1")
    set(${result} "${stem}${last}" PARENT_SCOPE)
  endif()
endfunction()

# The versions, oldest first.
lms_released(1.0 CPUS amd64 arm64 i386 armhf SYSTEMS linux windows dos wasi)
