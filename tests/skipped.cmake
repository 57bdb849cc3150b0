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
# Its own semicolons and brackets, which would split or join the list of
# cases, stand aside until the end.
string(ASCII 31 semicolon)
string(ASCII 30 open)
string(ASCII 29 close)
string(REPLACE ";" "${semicolon}" junit "${junit}")
string(REPLACE "[" "${open}" junit "${junit}")
string(REPLACE "]" "${close}" junit "${junit}")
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
# XML's entities last (their semicolons stand aside too), then the
# semicolons and brackets themselves.
string(REPLACE "&lt${semicolon}" "<" said "${said}")
string(REPLACE "&gt${semicolon}" ">" said "${said}")
string(REPLACE "&quot${semicolon}" "\"" said "${said}")
string(REPLACE "&apos${semicolon}" "'" said "${said}")
string(REPLACE "&amp${semicolon}" "&" said "${said}")
string(REPLACE "${semicolon}" ";" said "${said}")
string(REPLACE "${open}" "[" said "${said}")
string(REPLACE "${close}" "]" said "${said}")
if(NOT said STREQUAL "")
  message("Why they did not run:\n${said}")
endif()
