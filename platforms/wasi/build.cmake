# WebAssembly for WASI (platforms/wasi/toolchain.cmake): lms.wasm, run under
# Node.js's WASI by wasi-run.mjs, packed in the release's zip with its
# runner, its manual and the plot script (platforms/wasi/pack.cmake). The same
# module runs in a browser in the page lms-VERSION.html (web/web.cmake).

# The module is what a browser fetches, compiles and runs at once: it is
# optimised for size (-Oz, after the build type's level), which also makes
# it quicker to compile.
set(LMS_SYSTEM_COMPILE_OPTIONS -Oz)
include(cmake/hosted.cmake)
# Its own heap, which never gives a block back, in place of wasi-libc's
# allocator (src/wasi/heap.cpp), and a stand-in for musl's reduction of
# large arguments to sine and cosine, which a run never reaches
# (src/wasi/reduction.cpp).
target_sources(lms PRIVATE src/wasi/heap.cpp src/wasi/reduction.cpp)
# Then binaryen's wasm-opt shrinks the linked module for size, with the
# flags given here, by the toolchain's pinned wasm-opt (LMS_WASM_OPT). Clang's
# driver would run a wasm-opt of its own choosing, with its own flags, after
# an optimised link, wherever it found one on the PATH: the link is told
# -O0, last, which only keeps it away, since the cross-module optimisation
# keeps the compile's level and wasm-ld gets the same command.
target_link_options(lms PRIVATE -O0)
add_custom_command(TARGET lms POST_BUILD
  COMMAND ${LMS_WASM_OPT} -Oz $<TARGET_FILE:lms> -o $<TARGET_FILE:lms>
  VERBATIM)

# A WebAssembly build can also make the page that runs lms.wasm in a
# browser (web/web.cmake).
option(LMS_WEB "Build the page lms-VERSION.html and its test" OFF)
option(LMS_PAGE_TEST "Test the page in Chromium, Firefox and WebKit (npm then installs the test's packages too)" ON)
if(LMS_WEB)
  include(web/web.cmake)
endif()
