# Runs lms (through EMULATOR, if set) in the folder WORK where an earlier
# run's DESIRED stands and Y_OUT is a symbolic link to it, one file under two
# names, and checks that the run is refused as Y_OUT is opened: exit status
# 1, the message naming both, DESIRED as the earlier run left it and ERROR
# never created.
#   cmake -DEMULATOR=... -DLMS=... -DWORK=... -P one-file-two-names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)
run_lms(status FILES DESIRED LINKS "Y_OUT=DESIRED")
if(NOT status EQUAL 1 OR NOT status_all MATCHES "lms: Y_OUT: the same file as DESIRED\r?\n")
  message(FATAL_ERROR "lms exited with status ${status}, not 1 with the two names:\n${status_all}")
endif()
file(READ ${WORK}/DESIRED desired)
if(NOT desired STREQUAL "an earlier run" OR EXISTS ${WORK}/ERROR)
  message(FATAL_ERROR "DESIRED holds '${desired}', not the earlier run's bytes, or ERROR was created")
endif()
