# Counts the instructions of one run of lms and of the plain C baseline under
# callgrind, each in an empty directory, and fails when lms costs more than
# LIMIT times the baseline, or when lms calls any of the C library's printf
# family: it formats its number fields itself.
#   cmake -DVALGRIND=... -DLMS=... -DBASELINE=... -DWORK=... -DLIMIT=1.1 -P compare.cmake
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
include(${CMAKE_CURRENT_LIST_DIR}/limit.cmake)
within_limit(within ${lms_count} ${baseline_count} ${LIMIT})
message(STATUS "instructions: lms ${lms_count}, plain C baseline ${baseline_count} (limit ${LIMIT}x)")
if(NOT within)
  message(FATAL_ERROR "lms costs more than ${LIMIT} times the plain C baseline")
endif()
