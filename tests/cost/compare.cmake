# Counts the instructions of one run of lms and of the plain C baseline under
# callgrind, each in an empty directory, and fails when lms costs more than
# LIMIT times the baseline.
#   cmake -DVALGRIND=... -DLMS=... -DBASELINE=... -DWORK=... -DLIMIT=1.1 -P compare.cmake
function(count_instructions program result)
  get_filename_component(name ${program} NAME)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${VALGRIND} --tool=callgrind --callgrind-out-file=/dev/null ${program}
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE status
    ERROR_VARIABLE report)
  if(NOT status EQUAL 0 OR NOT report MATCHES "Collected : ([0-9]+)")
    message(FATAL_ERROR "callgrind could not count ${program} (status ${status}):\n${report}")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

count_instructions(${LMS} lms_count)
count_instructions(${BASELINE} baseline_count)
# Compare lms * 10 with baseline * 10 * LIMIT in integers.
string(REPLACE "." "" limit_tenths ${LIMIT})
math(EXPR lms_scaled "${lms_count} * 10")
math(EXPR allowed "${baseline_count} * ${limit_tenths}")
message(STATUS "instructions: lms ${lms_count}, plain C baseline ${baseline_count} (limit ${LIMIT}x)")
if(lms_scaled GREATER allowed)
  message(FATAL_ERROR "lms costs more than ${LIMIT} times the plain C baseline")
endif()
