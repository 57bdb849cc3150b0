# A new trace file, added to a copy of the tree by the guide's checklist
# alone (docs/DEVELOPING.md, A new trace file): ABSERR, which holds |E|.
# PART lists:
# - Its name in cmake/traces.cmake first: the list check then names each
#   list still to follow, one at a time, in its own order, and once each
#   is followed, the texts whose words name, list or count the files;
#   those followed, it passes.
# - The copy builds, and its own trace tests pass: four files like
#   tests/expected/; and ABSERR under the name of each file before it is
#   refused as one file under two names.
# - Its release under the version already released is refused, naming the
#   version to cut.
# PART release, after it: the version cut and committed, the copy is
# released (Linux on this CPU alone, which keeps the test short) and passes
# the release check. Without the release's tools it is skipped, naming them.
#   cmake -DSOURCE=... -DWORK=... -DPART=lists|release -P new-trace.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK}/tree)
include(${CMAKE_CURRENT_LIST_DIR}/copy-tree.cmake)

# edit(FILE OLD NEW): OLD, which FILE must hold once, becomes NEW.
function(edit file old new)
  file(READ ${tree}/${file} text)
  string(REGEX REPLACE "${old}" "@match@" marked "${text}")
  string(REGEX MATCHALL "@match@" found "${marked}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${file} holds \"${old}\" ${count} times, where the step expects it once")
  endif()
  string(REGEX REPLACE "${old}" "${new}" text "${text}")
  file(WRITE ${tree}/${file} "${text}")
endfunction()

# names(WHAT REGEX): the list check fails, saying what REGEX matches; its
# words go to `said`.
function(names what regex)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${tree}/tests/configure/trace-names.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " flat "${out}")
  if(status EQUAL 0 OR NOT flat MATCHES "${regex}")
    message(FATAL_ERROR "with ${what}, the list check does not name what follows (${regex}): status ${status}:\n${out}")
  endif()
  set(said "${out}" PARENT_SCOPE)
endfunction()

if(PART STREQUAL "release")
  include(${CMAKE_CURRENT_LIST_DIR}/new-trace-release.cmake)
  return()
endif()
file(REMOVE_RECURSE ${WORK})
lms_copy_tree(${SOURCE} ${tree})

# Step 1: the name.
edit(cmake/traces.cmake "set\\(LMS_TRACE_FILES DESIRED Y_OUT ERROR\\)" "set(LMS_TRACE_FILES DESIRED Y_OUT ERROR ABSERR)")

# Step 2: each list the check names, in its order.
names("the name alone" "\\(src/simulation.cpp\\) lists the trace files as \"DESIRED;Y_OUT;ERROR\", not \"DESIRED;Y_OUT;ERROR;ABSERR\"")
edit(src/simulation.cpp "(TraceFile error\\(\"ERROR\", buffers\\[2\\]\\);\n)" "\\1    TraceFile abserr(\"ABSERR\", buffers[3]);\n")
edit(src/simulation.cpp "{&desired, &Y_out, &error}" "{&desired, &Y_out, &error, &abserr}")
edit(src/simulation.cpp "( +)(error.write\\(t, E\\);\n)" "\\1\\2\\1abserr.write(t, E < 0 ? -E : E);\n")
names("the program's files" "src/simulation.cpp's trace_count is not 4")
edit(src/simulation.cpp "trace_count = 3;" "trace_count = 4;")
names("the program's list" "the tests' helpers \\(tests/support.h\\) lists")
edit(tests/support.h "\"ERROR\"}" "\"ERROR\", \"ABSERR\"}")
names("the tests' list" "the page \\(web/src/traces.js\\) lists")
edit(web/src/traces.js "'ERROR'\\]" "'ERROR', 'ABSERR']")
names("the page's list" "the expected files' generator \\(tests/expected/generate.py\\) lists")
edit(tests/expected/generate.py "\"ERROR\": \\[\\]}" "\"ERROR\": [], \"ABSERR\": []}")
edit(tests/expected/generate.py "\\(\"ERROR\", E\\)\\)" "(\"ERROR\", E), (\"ABSERR\", abs(E)))")
names("the generator's list" "the cost test's plain C program \\(tests/cost/baseline.c\\) lists")
edit(tests/cost/baseline.c "(FILE\\* error = fopen\\(\"ERROR\", \"wb\"\\);\n)" "\\1    FILE* abserr = fopen(\"ABSERR\", \"wb\");\n")
edit(tests/cost/baseline.c "(fprintf\\(error, [^\n]*\n)" "\\1        fprintf(abserr, \"\\\\r\\\\n%10g    %10f\", t, fabs(E));\n")
edit(tests/cost/baseline.c "return fclose\\(error\\);" "fclose(error);\n    return fclose(abserr);")
names("the cost test's list" "the README's table of the files \\(README.md\\) lists")
edit(README.md "(\\| `ERROR` \\| [^\n]*\n)" "\\1| `ABSERR` | the size of the error, abs(E) |\n")
names("the README's table" "the man page's FILES \\(docs/lms.1.in\\) names")
edit(docs/lms.1.in "(\\.B ERROR\n[^\n]*\n)" "\\1.TP\n.B ABSERR\nthe size of the error, abs(E)\n")

# The words: each text the check names gets the files named as the list
# is, listed as a folder shows them, and counted as four.
names("every list" "these words do not name the 4 trace files")
string(REGEX MATCHALL "\n +[^ :\n]+: " texts "${said}")
list(TRANSFORM texts REPLACE "^\n +([^ ]+): $" "\\1")
list(REMOVE_DUPLICATES texts)
foreach(text IN LISTS texts)
  file(READ ${tree}/${text} words)
  string(REPLACE "DESIRED, Y_OUT and ERROR" "@and@" words "${words}")
  string(REPLACE "DESIRED, Y_OUT, ERROR" "DESIRED, Y_OUT, ERROR, ABSERR" words "${words}")
  string(REPLACE "@and@" "DESIRED, Y_OUT, ERROR and ABSERR" words "${words}")
  string(REPLACE "DESIRED, Y_OUT or ERROR" "DESIRED, Y_OUT, ERROR or ABSERR" words "${words}")
  string(REGEX REPLACE "\n( *)DESIRED\n( *)ERROR\n" "\n\\1ABSERR\n\\1DESIRED\n\\1ERROR\n" words "${words}")
  string(REPLACE "three trace files" "four trace files" words "${words}")
  string(REPLACE "three files" "four files" words "${words}")
  string(REPLACE "Three files" "Four files" words "${words}")
  file(WRITE ${tree}/${text} "${words}")
endforeach()
names("the words" "tests/expected/ holds \"DESIRED;ERROR;Y_OUT\", not the trace files \"ABSERR;DESIRED;ERROR;Y_OUT\"")
# Its expected file: ERROR's records with each value's sign dropped, as
# %10f prints |E| (the sign's place becomes the padding's). (CMake reads a
# CR LF as a line feed alone.)
file(READ ${tree}/tests/expected/ERROR records)
string(REPLACE "-" " " records "${records}")
string(REPLACE "\n" "\r\n" records "${records}")
file(WRITE ${tree}/tests/expected/ABSERR "${records}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${tree}/tests/configure/trace-names.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said MATCHES "the trace files, 4 of them, are listed and named alike")
  message(FATAL_ERROR "every list followed, the list check still fails: status ${status}:\n${said}")
endif()

# The copy builds (the program alone) and passes its own trace tests; and
# ABSERR under the name of each file before it is refused as it opens,
# naming both, that file keeping an earlier run's bytes.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${WORK}/build -DCMAKE_BUILD_TYPE=Release
    -DLMS_TESTS=OFF -DLMS_PRIMARY_SITE=https://example.org/ "-DLMS_PACKAGE_MAINTAINER=A B <a@example.org>"
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --parallel ${cores}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the copy with ABSERR does not build:\n${said}")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build --parallel ${cores} --output-on-failure
    -R "^Traces\\."
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said MATCHES "Traces.MatchTheExpectedFiles")
  message(FATAL_ERROR "the copy with ABSERR fails its own trace tests:\n${said}")
endif()
foreach(earlier DESIRED Y_OUT ERROR)
  set(folder ${WORK}/two-names-${earlier})
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${folder}/${earlier} "an earlier run")
  file(CREATE_LINK ${earlier} ${folder}/ABSERR SYMBOLIC)
  execute_process(COMMAND ${WORK}/build/lms WORKING_DIRECTORY ${folder}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(READ ${folder}/${earlier} kept)
  if(NOT status EQUAL 1 OR NOT said STREQUAL "lms: ABSERR: the same file as ${earlier}\n" OR NOT kept STREQUAL "an earlier run")
    message(FATAL_ERROR "ABSERR under the name of ${earlier}: status ${status}, ${earlier} holding \"${kept}\":\n${said}")
  endif()
endforeach()

# Step 3: a new version. Under the version already released, the release
# is refused before it touches its folder, naming the version to cut.
file(MAKE_DIRECTORY ${WORK}/refused)
file(WRITE ${WORK}/refused/earlier "an earlier release")
include(${tree}/cmake/version.cmake)
lms_project_version(current)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DRELEASE_DIR=${WORK}/refused -DGIT= -DWORK=${WORK}/refused-work
    -DBUILD=${WORK}/build -DVERSION=${current} -DEPOCH=0 "-DMAINTAINER=A B <a@example.org>"
    -DPRIMARY_SITE=https://example.org/ -DGENERATOR=Ninja -P ${tree}/cmake/release.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX REPLACE "[ \n]+" " " said "${said}")
if(status EQUAL 0 OR NOT EXISTS ${WORK}/refused/earlier OR EXISTS ${WORK}/refused-work
   OR NOT said MATCHES "the trace files DESIRED Y_OUT ERROR \\(cmake/released.cmake\\), and this tree .* the trace files DESIRED Y_OUT ERROR ABSERR: a version's release never changes: cut a new one: cmake -DVERSION=([0-9.]+) -P cmake/new-version.cmake")
  message(FATAL_ERROR "a release of ${current} with another trace file: status ${status}:\n${said}")
endif()
file(WRITE ${WORK}/next ${CMAKE_MATCH_1})
