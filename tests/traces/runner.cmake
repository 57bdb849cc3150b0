# Runs the emulator (the wasm build's runner) on a module that is not there:
# it must say so in one line naming the file, and exit with status 1.
#   cmake -DEMULATOR=... -DWORK=... -P runner.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EMULATOR} ${WORK}/missing.wasm
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out STREQUAL ""
   OR NOT err STREQUAL "wasi-run: ${WORK}/missing.wasm: No such file or directory\n")
  message(FATAL_ERROR "a missing module gave status ${status}, output:\n${out}\nerrors:\n${err}")
endif()
