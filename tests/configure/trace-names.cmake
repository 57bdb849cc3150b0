# The trace files are listed alike wherever a language needs a list of its
# own: the names, their order and their count in the program (the order it
# opens them), the tests' helpers, the page, the expected files' generator,
# the cost test's plain C program and tests/expected/ itself, each held to
# CMake's list (cmake/traces.cmake), from which the manifest gives the shell
# its own. The words are held to it too: in every text of the sources (the
# help, the README, the manuals' words, the packages' descriptions, the
# comments), a list of three or more names that names a trace file must be
# the whole list, in order, the README's table and the man page's FILES
# must name each, and a count of the files in words must be theirs. The
# released history (CHANGELOG.md), the measurements and the test that adds
# a file (new-trace.cmake, whose words are its edits) keep their words.
# And the figures that the README's and the manuals' words give of a file
# (its records, a record's bytes and the file's, the samples, a field's
# characters) are those of tests/expected/ and of the program's own count.
#   cmake -DSOURCE=... -P traces.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/traces.cmake)
string(REPLACE ";" "|" LMS_TRACE_FILES_REGEX "${LMS_TRACE_FILES}")

# listed(WHERE FILE REGEX): the quoted names in the part of FILE that REGEX
# matches, in order, against LMS_TRACE_FILES.
function(listed where file regex)
  file(READ ${SOURCE}/${file} text)
  string(REGEX MATCH "${regex}" part "${text}")
  if(part STREQUAL "")
    message(FATAL_ERROR "${where} (${file}) has no list of the trace files where one was looked for")
  endif()
  string(REGEX MATCHALL "[\"'`][A-Z_]+[\"'`]" quoted "${part}")
  set(names "")
  foreach(name IN LISTS quoted)
    string(REGEX REPLACE "[\"'`]" "" name "${name}")
    list(APPEND names ${name})
  endforeach()
  if(NOT names STREQUAL LMS_TRACE_FILES)
    message(FATAL_ERROR "${where} (${file}) lists the trace files as \"${names}\", "
      "not \"${LMS_TRACE_FILES}\" (cmake/traces.cmake)")
  endif()
endfunction()

listed("the program, in the order it opens them" src/simulation.cpp "(TraceFile [A-Za-z_]+\\(\"[A-Z_]+\", buffers\\[[0-9]\\]\\);[ \n]*)+")
list(LENGTH LMS_TRACE_FILES count)
file(READ ${SOURCE}/src/simulation.cpp program)
if(NOT program MATCHES "constexpr int trace_count = ${count};")
  message(FATAL_ERROR "src/simulation.cpp's trace_count is not ${count}, the count of cmake/traces.cmake's files")
endif()
listed("the tests' helpers" tests/support.h "trace_names\\[\\] = {[^}]*}")
listed("the page" web/src/traces.js "traceNames = \\[[^]]*\\]")
listed("the expected files' generator" tests/expected/generate.py "files = {[^}]*}")
listed("the cost test's plain C program" tests/cost/baseline.c "(FILE\\* [A-Za-z_]+ = fopen\\(\"[A-Z_]+\", \"wb\"\\);[ \n]*)+")
listed("the README's table of the files" README.md "\n\\| file \\| records \\|\n(\\|[^\n]*\n)+")
file(READ ${SOURCE}/docs/lms.1.in manual)
string(REGEX MATCH "\n\\.SH FILES\n(\\.TP\n\\.B [A-Z_]+\n[^\n]*\n)+" files "${manual}")
string(REGEX MATCHALL "\\.B [A-Z_]+" files "${files}")
string(REPLACE ".B " "" files "${files}")
if(NOT files STREQUAL LMS_TRACE_FILES)
  message(FATAL_ERROR "the man page's FILES (docs/lms.1.in) names \"${files}\", not \"${LMS_TRACE_FILES}\" (cmake/traces.cmake)")
endif()

# The words, in every text of the sources.
set(number_words zero one two three four five six seven eight nine ten)
list(GET number_words ${count} count_word)
file(GLOB_RECURSE texts LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/src/* ${SOURCE}/docs/*
  ${SOURCE}/platforms/* ${SOURCE}/plot/* ${SOURCE}/tests/* ${SOURCE}/cmake/* ${SOURCE}/web/src/*)
file(GLOB tops RELATIVE ${SOURCE} ${SOURCE}/*.md ${SOURCE}/CMakeLists.txt ${SOURCE}/web/*.html ${SOURCE}/web/*.mjs
  ${SOURCE}/web/*.cmake ${SOURCE}/web/*.md)
list(APPEND texts ${tops})
list(FILTER texts EXCLUDE REGEX "^tests/expected/|^tests/configure/new-trace\\.cmake$|^CHANGELOG\\.md$|^docs/MEASUREMENTS\\.md$|\\.(webp|json)$")
set(separator "(, | and |, and | or |, or )")
set(name "[A-Z][A-Z0-9_]+")
string(REPLACE ";" ", " whole "${LMS_TRACE_FILES}")
# A folder's listing, one name a line, shows them as ls sorts them.
set(listing ${LMS_TRACE_FILES})
list(SORT listing)
string(REPLACE ";" " " listed "${listing}")
set(wrong "")
foreach(text IN LISTS texts)
  # Its lines, as a list: its own semicolons and brackets (which would
  # join list items) are dropped first.
  file(READ ${SOURCE}/${text} lines)
  string(REGEX REPLACE "[][;]" " " lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(block "")
  foreach(line IN LISTS lines ITEMS "")
    string(STRIP "${line}" alone)
    if(alone MATCHES "^${name}$")
      list(APPEND block ${alone})
      continue()
    endif()
    set(traces ${block})
    list(FILTER traces INCLUDE REGEX "^(${LMS_TRACE_FILES_REGEX})$")
    list(LENGTH block lines_listed)
    if(traces AND lines_listed GREATER 1 AND NOT block STREQUAL listing)
      string(REPLACE ";" " " block "${block}")
      string(APPEND wrong "\n  ${text}: the listing \"${block}\", not ${listed}")
    endif()
    set(block "")
    string(REGEX MATCHALL "${name}${separator}${name}${separator}${name}(${separator}${name})*" phrases "${line}")
    foreach(phrase IN LISTS phrases)
      string(REGEX REPLACE "${separator}" ";" names "${phrase}")
      set(traces ${names})
      list(FILTER traces INCLUDE REGEX "^(${LMS_TRACE_FILES_REGEX})$")
      if(traces AND NOT names STREQUAL LMS_TRACE_FILES)
        string(APPEND wrong "\n  ${text}: \"${phrase}\", not ${whole}")
      endif()
    endforeach()
    string(TOLOWER "${line}" lower)
    string(REGEX MATCHALL "(^|[^a-z])(one|three|four|five|six|seven|eight|nine|ten) (trace )?files" counts "${lower}")
    string(REGEX MATCHALL "all (one|two|three|four|five|six|seven|eight|nine|ten) ([a-z]+ )?files" alls "${lower}")
    foreach(said IN LISTS counts alls)
      if(NOT said MATCHES "(^|[^a-z])${count_word} ")
        string(STRIP "${said}" said)
        string(APPEND wrong "\n  ${text}: \"${said}\", not ${count_word} files")
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "these words do not name the ${count} trace files of cmake/traces.cmake (${whole}): "
    "say them as the list is${wrong}")
endif()
file(GLOB expected RELATIVE ${SOURCE}/tests/expected ${SOURCE}/tests/expected/[A-Z]*)
set(wanted ${LMS_TRACE_FILES})
list(SORT expected)
list(SORT wanted)
if(NOT expected STREQUAL wanted)
  message(FATAL_ERROR "tests/expected/ holds \"${expected}\", not the trace files \"${wanted}\"")
endif()
# The figures, from tests/expected/ and src/simulation.h.
list(GET LMS_TRACE_FILES 0 first)
file(READ ${SOURCE}/tests/expected/${first} trace HEX)
string(LENGTH "${trace}" digits)
math(EXPR file_bytes "${digits} / 2")
string(REGEX MATCHALL "0d0a" breaks "${trace}")
list(LENGTH breaks records)
math(EXPR record_bytes "${file_bytes} / ${records}")
file(READ ${SOURCE}/src/simulation.h simulation)
string(REGEX MATCH "constexpr int sample_count = ([0-9]+);" found "${simulation}")
set(samples ${CMAKE_MATCH_1})
if(NOT samples EQUAL records)
  message(FATAL_ERROR "src/simulation.h's sample_count (${samples}) is not the ${records} records of tests/expected/${first}")
endif()
file(GLOB figured RELATIVE ${SOURCE} ${SOURCE}/README.md ${SOURCE}/docs/lms.1.in ${SOURCE}/platforms/*/facts.cmake
  ${SOURCE}/cmake/posix-names.cmake)
set(wrong "")
foreach(text IN LISTS figured)
  file(READ ${SOURCE}/${text} words)
  string(REGEX REPLACE "[ \n]+" " " words "${words}")
  foreach(rule "([0-9]+) records|${records}" "([0-9]+) samples|${samples}" "every file ([0-9]+)|${file_bytes}"
               "([0-9]+) bytes|${record_bytes}|${file_bytes}" "([0-9]+) characters|10")
    string(REPLACE "|" ";" rule "${rule}")
    list(POP_FRONT rule pattern)
    string(REGEX MATCHALL "(^|[^0-9,.])${pattern}" figures "${words}")
    foreach(figure IN LISTS figures)
      string(REGEX MATCH "[0-9]+" number "${figure}")
      if(NOT number IN_LIST rule)
        string(STRIP "${figure}" figure)
        string(REPLACE ";" " or " allowed "${rule}")
        string(APPEND wrong "\n  ${text}: \"${figure}\", where the files give ${allowed}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT wrong STREQUAL "")
  message(FATAL_ERROR "these figures are not those of the files a run writes (tests/expected/): ${wrong}")
endif()

message(STATUS "the trace files, ${count} of them, are listed and named alike in the program, the tests, the page, tests/expected/ and the words of the sources")
