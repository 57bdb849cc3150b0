# What each version's release carries, once it is cut: its Linux CPUs and
# its systems, as the table (cmake/platforms.cmake) gave them then, and the
# trace files its runs write (cmake/traces.cmake). A version's release
# never changes: a release whose tree carries others is refused, and names
# the version to cut. cmake/new-version.cmake adds the
# line of each version it cuts, from the table as it is then; change a
# line only for a version that has not been released.
#   lms_released(VERSION CPUS cpu... SYSTEMS system... TRACES name...)
#   lms_carried(CPUS SYSTEMS TRACES): what the tree carries now, into CPUS,
#     SYSTEMS and TRACES
#   lms_next_version(RESULT VERSION): the version after VERSION, by its last number
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/traces.cmake)
set(LMS_RELEASED_FILE ${CMAKE_CURRENT_LIST_FILE})

function(lms_released version)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CPUS;SYSTEMS;TRACES")
  foreach(kind CPUS SYSTEMS TRACES)
    set(LMS_RELEASED_${version}_${kind} "${arg_${kind}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(lms_carried cpus systems traces)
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
  set(${traces} "${LMS_TRACE_FILES}" PARENT_SCOPE)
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
lms_released(1.0 CPUS amd64 arm64 i386 armhf SYSTEMS linux windows dos wasi TRACES DESIRED Y_OUT ERROR)
