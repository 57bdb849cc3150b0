# Runs lms (through EMULATOR, if set) with an argument, in the folder WORK
# that holds an earlier run's DESIRED, and checks that no file is touched:
# --version prints "lms VERSION" and succeeds, --help and -h name where the
# manual is on this platform (MANUAL), an unknown argument fails with
# status 2.
#   cmake -DEMULATOR=... -DLMS=... -DWORK=... -DVERSION=... -DMANUAL=...
#         [-DNATIVE_HELP=/?] [-DSTDERR_SHOWN=OFF] -P arguments.cmake
include(${CMAKE_CURRENT_LIST_DIR}/lms-in-folder.cmake)

function(check_untouched what)
  file(READ ${WORK}/DESIRED desired)
  if(NOT desired STREQUAL "an earlier run")
    message(FATAL_ERROR "${what} rewrote DESIRED")
  endif()
  foreach(name Y_OUT ERROR)
    if(EXISTS ${WORK}/${name})
      message(FATAL_ERROR "${what} created ${name}")
    endif()
  endforeach()
endfunction()

lms_in_folder(status FILES DESIRED ARGS --version)
# A DOS or Windows console ends the line with CR LF.
if(NOT status EQUAL 0 OR NOT status_output MATCHES "^lms ${VERSION}\r?\n$")
  message(FATAL_ERROR "lms --version: status ${status}, printed:\n${status_all}")
endif()
check_untouched("lms --version")

# NATIVE_HELP is the system's own help switch ("/?" on DOS and Windows),
# or empty where "/?" is an unknown argument.
set(helps --help -h ${NATIVE_HELP})
foreach(help IN LISTS helps)
  lms_in_folder(status FILES DESIRED ARGS ${help})
  string(FIND "${status_output}" "More: ${MANUAL}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "lms ${help}: status ${status}, and no \"More: ${MANUAL}\" in:\n${status_all}")
  endif()
  check_untouched("lms ${help}")
endforeach()

set(unknown --no-such-option)
if(NOT NATIVE_HELP)
  list(APPEND unknown "/?")
endif()
foreach(argument IN LISTS unknown)
  lms_in_folder(status FILES DESIRED ARGS ${argument})
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "lms ${argument}: status ${status}, not 2:\n${status_all}")
  endif()
  check_untouched("lms ${argument}")
endforeach()

# A byte outside printable ASCII is shown as its octal escape, the same on
# every system: "café", taken as UTF-8 (on Windows from the wide command
# line), is 'caf\303\251'. (DOSBox shows standard error only on its own
# screen: there, STDERR_SHOWN is OFF and only the status is checked.)
lms_in_folder(status FILES DESIRED ARGS "café")
string(FIND "${status_all}" "lms: unknown argument 'caf\\303\\251'" at)
if(NOT status EQUAL 2 OR (at EQUAL -1 AND NOT STDERR_SHOWN STREQUAL "OFF"))
  message(FATAL_ERROR "lms café: status ${status}, and not shown as 'caf\\303\\251':\n${status_all}")
endif()
check_untouched("lms café")
