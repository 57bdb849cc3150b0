# On a volume without a serial number, where Windows's file indexes cannot
# tell one file under two names: Wine gives a tmpfs none, and /dev/shm is
# one. There, Y_OUT a symbolic link to an earlier DESIRED is still refused
# (status 1), by DESIRED read back by its name, not by the look that such a
# volume cannot vouch for; and a plain run there writes the expected files.
# PROBE (platforms/windows/volume-serial.cpp) tells the volume's serial; a
# machine without a tmpfs at /dev/shm, or whose Wine gives it a serial,
# skips the test, saying so.
#   cmake -DEMULATOR=... -DLMS=... -DPROBE=... -DEXPECTED=... -P no-serial.cmake
include(${CMAKE_CURRENT_LIST_DIR}/lms-in-folder.cmake)
execute_process(COMMAND mktemp -d /dev/shm/lms-test.XXXXXX
  RESULT_VARIABLE status OUTPUT_VARIABLE shm OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT status EQUAL 0)
  message("lms-test: skipped: no folder can be made in /dev/shm, the tmpfs the test runs on")
  return()
endif()
# check(...): the test's verdict, the folder in /dev/shm removed first.
function(check)
  file(REMOVE_RECURSE ${shm})
  if(ARGN)
    message(FATAL_ERROR ${ARGN})
  endif()
endfunction()

file(WRITE ${shm}/probe "")
execute_process(COMMAND ${EMULATOR} ${PROBE} probe WORKING_DIRECTORY ${shm}
  RESULT_VARIABLE status OUTPUT_VARIABLE serial ERROR_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
# (Under Wine, its own lines may come with the probe's.)
string(REGEX MATCH "[0-9a-f]+$" serial "${serial}")
if(NOT status EQUAL 0 OR serial STREQUAL "")
  check("the probe of /dev/shm's serial failed (status ${status}): ${said}")
endif()
if(NOT serial STREQUAL "00000000")
  check()
  message("lms-test: skipped: this Windows gives /dev/shm the serial ${serial}, and no volume without one is at hand")
  return()
endif()

set(WORK ${shm}/two-names)
lms_in_folder(status FILES DESIRED LINKS "Y_OUT=DESIRED")
if(NOT status EQUAL 1 OR NOT status_all MATCHES "(^|\n)lms: DESIRED: changed during the run by another name or another process\r?\n"
   OR status_all MATCHES "the same file as")
  check("on a volume without a serial, Y_OUT a link to DESIRED must fail (status 1) by DESIRED read back "
    "changed, not by the look that such a volume cannot vouch for; status ${status}:\n${status_all}")
endif()

set(WORK ${shm}/plain)
lms_in_folder(status)
lms_differing_traces(differ)
if(NOT status EQUAL 0 OR differ)
  check("a plain run on a volume without a serial: status ${status}, these files unlike ${EXPECTED}: ${differ}\n${status_all}")
endif()
check()
