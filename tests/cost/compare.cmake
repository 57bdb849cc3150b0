# Counts the instructions of one run of lms, of the plain C baseline and of
# the floor program that only loads the same libraries, under callgrind,
# each in an empty directory. A program's own work is its count less the
# floor's: the start-up of the dynamic loader and the C library is not the
# program's to control. Fails when lms's own work is more than LIMIT
# thousandths of the baseline's, or when lms calls any of the C library's
# printf family: it formats its number fields itself.
#   cmake -DVALGRIND=... -DLMS=... -DBASELINE=... -DFLOOR=... -DWORK=...
#         -DLIMIT=150 -P compare.cmake
function(count_instructions program result)
  get_filename_component(name ${program} NAME)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${VALGRIND} --tool=callgrind --callgrind-out-file=${dir}/callgrind.out ${program}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE status
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0 OR NOT report MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "callgrind could not count ${program} (status ${status}):\n${report}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

count_instructions(${LMS} lms_count)
get_filename_component(lms_name ${LMS} NAME)
file(STRINGS ${WORK}/${lms_name}/callgrind.out printf_calls REGEX "^c?fn=.*printf")
if(printf_calls)
  message(FATAL_ERROR "lms called the C library's printf family:\n${printf_calls}")
endif()
count_instructions(${BASELINE} baseline_count)
count_instructions(${FLOOR} floor_count)
if(NOT lms_count GREATER floor_count OR NOT baseline_count GREATER floor_count)
  message(FATAL_ERROR "the floor (${floor_count}) is not below lms (${lms_count}) and the baseline (${baseline_count})")
endif()
math(EXPR lms_own "${lms_count} - ${floor_count}")
math(EXPR baseline_own "${baseline_count} - ${floor_count}")
# The ratios in thousandths, to print.
math(EXPR own_ratio "${lms_own} * 1000 / ${baseline_own}")
math(EXPR whole_ratio "${lms_count} * 1000 / ${baseline_count}")
message(STATUS "instructions: lms ${lms_count}, plain C baseline ${baseline_count}, floor ${floor_count}")
message(STATUS "own work: lms ${lms_own}, baseline ${baseline_own}: ${own_ratio}/1000 (limit ${LIMIT}/1000); whole runs: ${whole_ratio}/1000")
math(EXPR allowed "${baseline_own} * ${LIMIT}")
math(EXPR scaled "${lms_own} * 1000")
if(scaled GREATER allowed)
  message(FATAL_ERROR "lms's own work is more than ${LIMIT}/1000 of the plain C baseline's: make the run "
    "cheaper; or, where the cost is meant, raise LMS_COST_LIMIT (tests/CMakeLists.txt, and the x87 preset's in "
    "CMakePresets.json), saying why; and where tests/cost/baseline.c no longer does the run's job, mend it first")
endif()
