# lms_in_folder(<status> [FOLDERS name...] [FILES name...] [LINKS name=target...]
# [ARGS argument...]): runs LMS (through EMULATOR, if set) in the folder
# WORK, made afresh first with the given subfolders, the given files holding
# the text "an earlier run" and the given symbolic links, and sets <status>
# to its exit status; what it printed on standard output goes to
# <status>_output, and that with standard error to <status>_all.
# lms_differing_traces(<result>): the trace files (cmake/traces.cmake) in
# WORK that are not their namesakes in EXPECTED, byte for byte.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/traces.cmake)
function(lms_in_folder status)
  cmake_parse_arguments(PARSE_ARGV 1 RUN "" "" "FOLDERS;FILES;LINKS;ARGS")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  foreach(folder IN LISTS RUN_FOLDERS)
    file(MAKE_DIRECTORY ${WORK}/${folder})
  endforeach()
  foreach(name IN LISTS RUN_FILES)
    file(WRITE ${WORK}/${name} "an earlier run")
  endforeach()
  foreach(link IN LISTS RUN_LINKS)
    string(REPLACE "=" ";" link "${link}")
    list(GET link 0 name)
    list(GET link 1 target)
    file(CREATE_LINK ${target} ${WORK}/${name} SYMBOLIC)
  endforeach()
  execute_process(COMMAND ${EMULATOR} ${LMS} ${RUN_ARGS}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  # A program that could not be started at all (an emulator removed since
  # the configuration, say) gives its reason, not a status: named here.
  if(NOT result MATCHES "^[0-9]+$")
    string(REPLACE ";" " " command "${EMULATOR};${LMS}")
    string(STRIP "${command}" command)
    message(FATAL_ERROR "could not start ${command}: ${result}")
  endif()
  set(${status} ${result} PARENT_SCOPE)
  set(${status}_output "${out}" PARENT_SCOPE)
  set(${status}_all "${out}${err}" PARENT_SCOPE)
endfunction()

function(lms_differing_traces result)
  set(differ "")
  foreach(name IN LISTS LMS_TRACE_FILES)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${EXPECTED}/${name}
      RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
      list(APPEND differ ${name})
    endif()
  endforeach()
  set(${result} "${differ}" PARENT_SCOPE)
endfunction()
