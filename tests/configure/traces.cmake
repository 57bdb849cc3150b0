# The trace files are listed alike wherever a language needs a list of its
# own: the names, their order and their count in the program (the order it
# opens them), the tests' helpers, the page, the expected files' generator
# and tests/expected/ itself, each held to CMake's list (cmake/traces.cmake),
# from which the manifest gives the shell its own.
#   cmake -DSOURCE=... -P traces.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/traces.cmake)

# listed(WHERE FILE REGEX): the quoted names in the part of FILE that REGEX
# matches, in order, against LMS_TRACE_FILES.
function(listed where file regex)
  file(READ ${SOURCE}/${file} text)
  string(REGEX MATCH "${regex}" part "${text}")
  if(part STREQUAL "")
    message(FATAL_ERROR "${where} (${file}) has no list of the trace files where one was looked for")
  endif()
  string(REGEX MATCHALL "[\"'][A-Z_]+[\"']" quoted "${part}")
  set(names "")
  foreach(name IN LISTS quoted)
    string(REGEX REPLACE "[\"']" "" name "${name}")
    list(APPEND names ${name})
  endforeach()
  if(NOT names STREQUAL LMS_TRACE_FILES)
    message(FATAL_ERROR "${where} (${file}) lists the trace files as \"${names}\", "
      "not \"${LMS_TRACE_FILES}\" (cmake/traces.cmake)")
  endif()
endfunction()

listed("the program, in the order it opens them" src/simulation.cpp "(TraceFile [A-Za-z_]+\\(\"[A-Z_]+\", buffers\\[[0-9]\\]\\);[ \n]*)+")
listed("the tests' helpers" tests/support.h "trace_names\\[\\] = {[^}]*}")
listed("the page" web/src/traces.js "traceNames = \\[[^]]*\\]")
listed("the expected files' generator" tests/expected/generate.py "files = {[^}]*}")
file(GLOB expected RELATIVE ${SOURCE}/tests/expected ${SOURCE}/tests/expected/[A-Z]*)
set(wanted ${LMS_TRACE_FILES})
list(SORT expected)
list(SORT wanted)
if(NOT expected STREQUAL wanted)
  message(FATAL_ERROR "tests/expected/ holds \"${expected}\", not the trace files \"${wanted}\"")
endif()
list(LENGTH LMS_TRACE_FILES count)
message(STATUS "the trace files, ${count} of them, are listed alike in the program, the tests, the page and tests/expected/")
