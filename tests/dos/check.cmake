# One of the DOS program's failure cases, run in DOSBox through EMULATOR
# (platforms/dos/dosbox-run.sh) with the helper RUNLMS.COM, which starts LMS.COM
# with handle 2 in a file, a handle closed, or little memory.
#   cmake -DEMULATOR=... -DLMS=LMS.COM -DRUNLMS=RUNLMS.COM -DEXPECTED=...
#         -DWORK=... -DCASE=... [-DMFORMAT=... -DMCOPY=...] -P check.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/traces.cmake)

# run_dos(OPTIONS [FLOPPY image]): RUNLMS.COM with the option letters, in
# WORK (or on the floppy image as A:). Sets status, and err to the bytes of
# handle 2 in hex: execute_process and a plain file(READ) turn CR LF to LF.
function(run_dos options)
  cmake_parse_arguments(PARSE_ARGV 1 RUN "" "FLOPPY" "")
  set(environment LMS_DOSBOX_WITH=${LMS})
  if(RUN_FLOPPY)
    list(APPEND environment LMS_DOSBOX_FLOPPY=${RUN_FLOPPY})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} ${RUNLMS} ${options}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_FILE ${scratch}/out ERROR_FILE ${scratch}/err)
  file(READ ${scratch}/err error HEX)
  set(status ${result} PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
endfunction()

function(expect_status wanted)
  if(NOT status EQUAL wanted)
    set(text "")
    if(EXISTS ${scratch}/err)
      file(READ ${scratch}/err text)
    endif()
    message(FATAL_ERROR "errorlevel ${status}, not ${wanted}; handle 2 held:\n${text}")
  endif()
endfunction()

# is_message(<result> TEXT): whether handle 2 held exactly TEXT.
function(is_message result text)
  string(HEX "${text}" wanted)
  if(err STREQUAL wanted)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# shown(RESULT TEXT): TEXT with each CR shown as \r, to print.
function(shown result text)
  string(REPLACE "\r" "\\r" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(expect_message text)
  is_message(same "${text}")
  if(NOT same)
    set(held "")
    if(EXISTS ${scratch}/err)
      file(READ ${scratch}/err held)
    endif()
    shown(held "${held}")
    shown(text "${text}")
    message(FATAL_ERROR "handle 2 held\n${held}\nnot\n${text}")
  endif()
endfunction()

# expect_trace(NAME [BYTES n]): the file in WORK is the expected trace, or
# its first n bytes.
function(expect_trace name)
  cmake_parse_arguments(PARSE_ARGV 1 TRACE "" "BYTES" "")
  file(READ ${EXPECTED}/${name} wanted HEX)
  if(TRACE_BYTES)
    math(EXPR digits "${TRACE_BYTES} * 2")
    string(SUBSTRING "${wanted}" 0 ${digits} wanted)
  endif()
  if(NOT EXISTS ${WORK}/${name})
    message(FATAL_ERROR "${name} is missing")
  endif()
  file(READ ${WORK}/${name} got HEX)
  if(NOT got STREQUAL wanted)
    string(LENGTH "${got}" length)
    math(EXPR length "${length} / 2")
    message(FATAL_ERROR "${name} (${length} bytes) is not the expected trace ${TRACE_BYTES}")
  endif()
endfunction()

# The disk-full cases' floppy: a 160 KiB image as `mformat -f 160` makes it
# holds 313 clusters of 512 bytes for files. A file takes whole clusters.
set(floppy_clusters 313)
set(cluster_bytes 512)
# clusters(RESULT BYTES): how many clusters a file of BYTES takes.
function(clusters result bytes)
  math(EXPR count "(${bytes} + ${cluster_bytes} - 1) / ${cluster_bytes}")
  set(${result} ${count} PARENT_SCOPE)
endfunction()
file(SIZE ${EXPECTED}/DESIRED trace_bytes)
clusters(trace_clusters ${trace_bytes})

# A floppy image with `free` clusters left free by a filler file; mtools
# builds it and reads the traces back.
function(make_floppy image free)
  if(NOT MFORMAT OR NOT MCOPY)
    message(FATAL_ERROR "the disk-full cases need mtools (Debian: mtools)")
  endif()
  execute_process(COMMAND ${MFORMAT} -C -f 160 -i ${image} :: RESULT_VARIABLE failed)
  math(EXPR filler_size "(${floppy_clusters} - ${free}) * ${cluster_bytes}")
  string(REPEAT "0" ${filler_size} filler)
  file(WRITE ${scratch}/FILLER "${filler}")
  execute_process(COMMAND ${MCOPY} -i ${image} ${scratch}/FILLER ::FILLER RESULT_VARIABLE copy_failed)
  if(failed OR copy_failed)
    message(FATAL_ERROR "mtools could not make ${image}")
  endif()
endfunction()

# run_on_floppy(free): RUNLMS.COM E on such an image as A:; the traces are
# then read back into WORK.
function(run_on_floppy free)
  set(image ${scratch}/A.IMG)
  make_floppy(${image} ${free})
  run_dos(E FLOPPY ${image})
  foreach(name IN LISTS LMS_TRACE_FILES)
    execute_process(COMMAND ${MCOPY} -n -i ${image} ::${name} ${WORK}/${name} ERROR_QUIET)
  endforeach()
  set(status ${status} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

get_filename_component(scratch ${WORK} DIRECTORY)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${WORK})
set(crlf "\r\n")

if(CASE STREQUAL "message")
  # A directory in place of Y_OUT. MS-DOS refuses the create with "Access
  # denied"; DOSBox 0.74 answers every refused create of an existing path
  # with "File not found".
  file(MAKE_DIRECTORY ${WORK}/Y_OUT)
  run_dos(E)
  expect_status(1)
  is_message(denied "lms: Y_OUT: Access denied${crlf}")
  if(NOT denied)
    expect_message("lms: Y_OUT: File not found${crlf}")
  endif()
  file(SIZE ${WORK}/DESIRED size)
  if(NOT size EQUAL 0 OR EXISTS ${WORK}/ERROR)
    message(FATAL_ERROR "DESIRED holds ${size} bytes, or ERROR was created")
  endif()
elseif(CASE STREQUAL "host_full")
  # Y_OUT a link, on the host, to /dev/full: DOSBox reports the host's
  # failed write as done, and the program, reading Y_OUT back, fails with
  # the file's name: DOSBox 0.74 cannot open the link to read (File not
  # found), and one that could would find other bytes.
  execute_process(COMMAND ln -s /dev/full ${WORK}/Y_OUT RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot link Y_OUT to /dev/full")
  endif()
  run_dos(E)
  expect_status(1)
  is_message(unread "lms: Y_OUT: File not found${crlf}")
  if(NOT unread)
    expect_message("lms: Y_OUT: changed during the run by another name or another process${crlf}")
  endif()
  list(REMOVE_ITEM LMS_TRACE_FILES Y_OUT)
  foreach(name IN LISTS LMS_TRACE_FILES)
    expect_trace(${name})
  endforeach()
elseif(CASE STREQUAL "handle0")
  # Started with handle 0 closed: whatever handle a file gets, it is a file.
  run_dos("E 0")
  expect_status(0)
  expect_message("")
  foreach(name IN LISTS LMS_TRACE_FILES)
    expect_trace(${name})
  endforeach()
elseif(CASE STREQUAL "handle2")
  # Started with handle 2 closed: the message must not land in DESIRED.
  file(MAKE_DIRECTORY ${WORK}/Y_OUT)
  run_dos(2)
  expect_status(1)
  file(SIZE ${WORK}/DESIRED size)
  if(NOT size EQUAL 0)
    file(READ ${WORK}/DESIRED desired)
    message(FATAL_ERROR "DESIRED holds [${desired}]")
  endif()
elseif(CASE STREQUAL "full_last")
  # Room for every trace file but one cluster of the last (ERROR).
  list(LENGTH LMS_TRACE_FILES count)
  list(GET LMS_TRACE_FILES -1 last)
  math(EXPR room "${count} * ${trace_clusters} - 1")
  math(EXPR written "(${trace_clusters} - 1) * ${cluster_bytes}")
  run_on_floppy(${room})
  expect_status(1)
  expect_message("lms: ${last}: Disk full${crlf}")
  foreach(name IN LISTS LMS_TRACE_FILES)
    if(name STREQUAL last)
      expect_trace(${name} BYTES ${written})
    else()
      expect_trace(${name})
    endif()
  endforeach()
elseif(CASE STREQUAL "full_every")
  # Room for all but one of DESIRED's clusters: its write comes back short,
  # and the others find no cluster at all. (DOSBox 0.74 then reports a
  # first write into no free cluster as written, and puts its bytes in the
  # root directory, so only the messages of Y_OUT and ERROR are checked.)
  math(EXPR room "${trace_clusters} - 1")
  math(EXPR written "${room} * ${cluster_bytes}")
  run_on_floppy(${room})
  expect_status(1)
  set(every "")
  foreach(name IN LISTS LMS_TRACE_FILES)
    string(APPEND every "lms: ${name}: Disk full${crlf}")
  endforeach()
  expect_message("${every}")
  list(GET LMS_TRACE_FILES 0 first)
  expect_trace(${first} BYTES ${written})
elseif(CASE STREQUAL "memory")
  # A block smaller than the 64 KiB segment: refused before any file.
  run_dos("M E")
  expect_status(1)
  expect_message("lms: not enough memory${crlf}")
  foreach(name IN LISTS LMS_TRACE_FILES)
    if(EXISTS ${WORK}/${name})
      message(FATAL_ERROR "${name} was created")
    endif()
  endforeach()
elseif(CASE STREQUAL "help")
  # LMS /?, the DOS form of --help, straight from the shell.
  execute_process(COMMAND ${EMULATOR} ${LMS} /?
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_FILE ${scratch}/out)
  file(READ ${scratch}/out out HEX)
  file(READ ${scratch}/out text)
  string(HEX "usage: LMS${crlf}" usage)
  string(FIND "${out}" "${usage}" at)
  expect_status(0)
  if(NOT at EQUAL 0 OR NOT text MATCHES "More: DOC\\\\LMS\\\\LMS\\.TXT")
    message(FATAL_ERROR "LMS /? printed:\n${text}")
  endif()
  file(GLOB left ${WORK}/*)
  if(left)
    message(FATAL_ERROR "LMS /? left files: ${left}")
  endif()
elseif(CASE STREQUAL "runner")
  # platforms/dos/dosbox-run.sh itself: it hands back an errorlevel above 2 as it
  # is (RUNLMS.COM's own 251, when D:\LMS.COM is not there to run), and it
  # kills DOSBox when a program hangs.
  execute_process(COMMAND ${EMULATOR} ${RUNLMS} E
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  expect_status(251)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LMS_DOSBOX_SECONDS=5 ${EMULATOR} ${RUNLMS} H
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  expect_status(124)
  # A run that did not happen is never reported as one: a folder whose
  # name DOSBox could not be handed is run in all the same, and a folder
  # that is gone, a floppy image that is missing or not one, and a program
  # whose name is not 8.3 each fail with one line naming what is wrong.
  set(odd "${WORK}/a \"quoted\" %PATH% folder")
  file(MAKE_DIRECTORY "${odd}")
  execute_process(COMMAND ${EMULATOR} ${LMS}
    WORKING_DIRECTORY "${odd}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  file(READ "${odd}/ERROR" trace)
  file(READ ${EXPECTED}/ERROR expected)
  if(NOT status EQUAL 0 OR NOT trace STREQUAL expected)
    message(FATAL_ERROR "in a folder named with \" and %: status ${status}, or ERROR not the trace")
  endif()
  file(WRITE ${scratch}/garbage.img "not a floppy")
  file(COPY_FILE ${LMS} ${scratch}/longname8.com)
  foreach(refused
      "gone|sh|-c|mkdir gone && cd gone && rmdir ../gone && exec \"$0\" \"$1\"|${EMULATOR}|${LMS}"
      "no image|${CMAKE_COMMAND}|-E|env|LMS_DOSBOX_FLOPPY=${scratch}/none.img|${EMULATOR}|${LMS}"
      "not a floppy|${CMAKE_COMMAND}|-E|env|LMS_DOSBOX_FLOPPY=${scratch}/garbage.img|${EMULATOR}|${LMS}"
      "not 8.3|${EMULATOR}|${scratch}/longname8.com")
    string(REPLACE "|" ";" command "${refused}")
    list(POP_FRONT command what)
    execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORK}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE said)
    # (A shell started in a folder that is gone says so first, itself.)
    string(REGEX MATCHALL "dosbox-run.sh: " lines "${said}")
    list(LENGTH lines count)
    if(status EQUAL 0 OR NOT said MATCHES "dosbox-run.sh: [^\n]*\n$" OR NOT count EQUAL 1)
      message(FATAL_ERROR "${what}: the runner exited with status ${status}, saying:\n${said}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "no such case: ${CASE}")
endif()
