# Runs lms in an empty directory, renders its traces with the plot script and
# checks that gnuplot is silent and writes a PNG of the expected size.
#   cmake -DLMS=... -DGNUPLOT=... -DSCRIPT=... -DWORK=... -DWIDTH=... -DHEIGHT=... -P check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LMS} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lms failed with status ${status}")
endif()

execute_process(COMMAND ${GNUPLOT} ${SCRIPT} WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
  message(FATAL_ERROR "gnuplot (status ${status}) said:\n${out}${err}")
endif()

# A PNG starts with its 8-byte signature, then the IHDR chunk: length (4),
# "IHDR" (4), width (4) and height (4), big-endian.
set(png ${WORK}/lms.png)
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no lms.png beside the trace files")
endif()
file(READ ${png} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 24 8 chunk)
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
  message(FATAL_ERROR "lms.png is not a PNG file (starts with ${head})")
endif()
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "lms.png is ${width} x ${height}, expected ${WIDTH} x ${HEIGHT}")
endif()
