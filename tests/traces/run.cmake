# run_lms(<status>): runs LMS (through EMULATOR, if set) in the folder WORK,
# made afresh first with the given subfolders, and sets <status> to its exit
# status; what it printed goes to <status>_output.
function(run_lms status)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  foreach(folder IN LISTS ARGN)
    file(MAKE_DIRECTORY ${WORK}/${folder})
  endforeach()
  execute_process(COMMAND ${EMULATOR} ${LMS}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(${status} ${result} PARENT_SCOPE)
  set(${status}_output "${out}${err}" PARENT_SCOPE)
endfunction()
