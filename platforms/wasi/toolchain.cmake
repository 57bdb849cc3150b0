# Builds lms.wasm, a WebAssembly program for WASI, with Debian's Clang
# against wasi-libc (Debian: clang, lld-14, wasi-libc, libc++-14-dev-wasm32,
# libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32), and runs it under
# Node.js's WASI through platforms/wasi/wasi-run.mjs (Debian: nodejs).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/platforms.cmake)
lms_require(clang clang)
lms_require(wasm-ld-14 lld-14)
lms_require(node nodejs)
# binaryen's wasm-opt makes the module smaller after the link: Debian's, by
# its path, and of the version whose bytes the module is (a wasm-opt of
# another version, or one earlier on the builder's PATH, would give others).
set(LMS_WASM_OPT /usr/bin/wasm-opt)
execute_process(COMMAND ${LMS_WASM_OPT} --version OUTPUT_VARIABLE wasm_opt_version
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lms: /usr/bin/wasm-opt is missing: apt-get install binaryen")
elseif(NOT wasm_opt_version MATCHES "^wasm-opt version 108( |$)")
  message(FATAL_ERROR "lms: /usr/bin/wasm-opt is \"${wasm_opt_version}\", not binaryen 108 (Debian 12's), whose bytes lms.wasm is")
endif()
if(NOT EXISTS /usr/lib/wasm32-wasi/crt1.o)
  message(FATAL_ERROR "lms: wasi-libc is missing: apt-get install wasi-libc")
endif()
set(CMAKE_SYSTEM_NAME Generic)  # CMake 3.25 knows no WASI platform
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# The module carries no names and no debug information (wasi-libc's own
# would be most of it).
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--strip-all)
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR node ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
