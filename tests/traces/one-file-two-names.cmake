# Runs lms (through EMULATOR, if set) in the folder WORK where an earlier
# run's DESIRED stands and Y_OUT is a symbolic link to it, one file under two
# names, and checks that the run fails with exit status 1 by one of its two
# true refusals: as Y_OUT is opened, the message naming both, DESIRED as the
# earlier run left it and ERROR never created, where the system can tell
# the two names are one file; else when DESIRED is read back, holding
# Y_OUT's records, and its line says so (Wine on a volume without a serial
# number cannot tell).
#   cmake -DEMULATOR=... -DLMS=... -DWORK=... -P one-file-two-names.cmake
include(${CMAKE_CURRENT_LIST_DIR}/lms-in-folder.cmake)
lms_in_folder(status FILES DESIRED LINKS "Y_OUT=DESIRED")
file(READ ${WORK}/DESIRED desired)
# (Under Wine, its own lines may come with the program's.)
if(status EQUAL 1 AND status_all MATCHES "(^|\n)lms: Y_OUT: the same file as DESIRED\r?\n")
  if(NOT desired STREQUAL "an earlier run" OR EXISTS ${WORK}/ERROR)
    message(FATAL_ERROR "DESIRED holds '${desired}', not the earlier run's bytes, or ERROR was created")
  endif()
elseif(NOT status EQUAL 1 OR NOT status_all MATCHES
       "(^|\n)lms: DESIRED: changed during the run by another name or another process\r?\n")
  message(FATAL_ERROR "lms exited with status ${status}, not 1 with the two names, nor with DESIRED "
    "changed by the other:\n${status_all}")
endif()
