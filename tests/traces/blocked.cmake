# Runs lms (through EMULATOR, if set) in the folder WORK where a directory
# stands in place of Y_OUT, and checks the failure: exit status 1, DESIRED
# created and left empty, ERROR never created.
#   cmake -DEMULATOR=... -DLMS=... -DWORK=... -P blocked.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)
run_lms(status FOLDERS Y_OUT)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "lms exited with status ${status}, not 1:\n${status_all}")
endif()
if(NOT EXISTS ${WORK}/DESIRED)
  message(FATAL_ERROR "DESIRED was not created")
endif()
file(SIZE ${WORK}/DESIRED size)
if(NOT size EQUAL 0)
  message(FATAL_ERROR "DESIRED holds ${size} bytes; nothing may be written after a failed open")
endif()
if(EXISTS ${WORK}/ERROR)
  message(FATAL_ERROR "ERROR was created after Y_OUT could not be")
endif()
