# Says why each skipped test did not run, after ctest's own summary, which
# names them only. ctest runs it after the tests (CTEST_CUSTOM_POST_TEST,
# in the build's CTestCustom.cmake), and it reads the JUnit file that the
# presets have ctest write; it removes that file, so that a later ctest run
# that writes none is not told of this one's skips.
# A test's reason is the line it gives: GoogleTest's line after "Skipped",
# the text after "lms-test: skipped: ", or else its last line.
#   cmake -DJUNIT=... -P skipped.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${JUNIT}")
  return()
endif()
file(READ "${JUNIT}" junit)
file(REMOVE "${JUNIT}")
string(ASCII 31 unit)
string(REPLACE ";" "${unit}" junit "${junit}")  # its own semicolons, kept apart from the list's
string(REPLACE "</testcase>" ";" cases "${junit}")
set(said "")
foreach(case IN LISTS cases)
  if(NOT case MATCHES "<testcase name=\"([^\"]*)\"[^>]*status=\"notrun\"")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(reason "")
  if(case MATCHES "<skipped message=\"([^\"]*)\"")
    set(reason "${CMAKE_MATCH_1}")
  endif()
  if(case MATCHES "<system-out>(.*)</system-out>")
    set(out "${CMAKE_MATCH_1}")
    if(out MATCHES ": Skipped\n([^\n]+)")
      set(reason "${CMAKE_MATCH_1}")
    elseif(out MATCHES "lms-test: skipped: ([^\n]+)")
      set(reason "${CMAKE_MATCH_1}")
    elseif(out MATCHES "([^\n]+)\n*$")
      set(reason "${CMAKE_MATCH_1}")
    endif()
  endif()
  string(APPEND said "\t${name}: ${reason}\n")
endforeach()
string(REPLACE "&lt${unit}" "<" said "${said}")
string(REPLACE "&gt${unit}" ">" said "${said}")
string(REPLACE "&quot${unit}" "\"" said "${said}")
string(REPLACE "&apos${unit}" "'" said "${said}")
string(REPLACE "&amp${unit}" "&" said "${said}")
string(REPLACE "${unit}" ";" said "${said}")
if(NOT said STREQUAL "")
  message("Why they did not run:\n${said}")
endif()
