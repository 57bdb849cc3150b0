# Runs lms (through EMULATOR, if set) in the folder WORK where an earlier
# run's DESIRED stands and a directory stands in place of Y_OUT, and checks
# the failure: exit status 1, DESIRED as the earlier run left it (nothing is
# cut before every file has opened), ERROR never created.
#   cmake -DEMULATOR=... -DLMS=... -DWORK=... -P folder-in-place.cmake
include(${CMAKE_CURRENT_LIST_DIR}/lms-in-folder.cmake)
lms_in_folder(status FILES DESIRED FOLDERS Y_OUT)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lms exited with status ${status}, not 1:\n${status_all}")
endif()
file(READ ${WORK}/DESIRED desired)
if(NOT desired STREQUAL "an earlier run")
  message(FATAL_ERROR "DESIRED holds '${desired}', not the earlier run's bytes: a failed open cut it")
endif()
if(EXISTS ${WORK}/ERROR)
  message(FATAL_ERROR "ERROR was created after Y_OUT could not be")
endif()
