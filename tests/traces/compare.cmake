# Runs lms (through EMULATOR, if set) in the empty folder WORK and compares
# each trace file (cmake/traces.cmake) with its namesake in EXPECTED.
#   cmake -DEMULATOR=... -DLMS=... -DEXPECTED=... -DWORK=... -P compare.cmake
include(${CMAKE_CURRENT_LIST_DIR}/lms-in-folder.cmake)
lms_in_folder(status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lms failed (status ${status}):\n${status_all}")
endif()
lms_differing_traces(differ)
if(differ)
  message(FATAL_ERROR "these traces in ${WORK} differ from ${EXPECTED}: ${differ}")
endif()
