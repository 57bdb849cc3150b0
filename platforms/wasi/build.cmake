# WebAssembly for WASI (platforms/wasi/toolchain.cmake): lms.wasm, run under
# Node.js's WASI by wasi-run.mjs, packed in the release's zip with its
# runner, its manual and the plot script (platforms/wasi/pack.cmake). The same
# module runs in a browser in the page lms-VERSION.html (web/web.cmake).


# The module is what a browser fetches, compiles and runs at once: it is
# optimised for size (-Oz, after the build type's level), which also makes
# it quicker to compile.
set(LMS_SYSTEM_COMPILE_OPTIONS -Oz)
include(cmake/hosted.cmake)
# Clang's driver runs binaryen's wasm-opt after an optimised link wherever
# it finds one, so the module's bytes would depend on the builder's machine
# (about 6 KB smaller where binaryen happens to be installed). The link is
# told -O0, last: that only keeps wasm-opt away, since the cross-module
# optimisation keeps the compile's level, and wasm-ld gets the same
# command. lms.wasm is what the compiler and wasm-ld make, everywhere.
target_link_options(lms PRIVATE -O0)

# A WebAssembly build can also make the page that runs lms.wasm in a
# browser (web/web.cmake).
option(LMS_WEB "Build the page lms-VERSION.html and its test" OFF)
option(LMS_PAGE_TEST "Test the page in Chromium, Firefox and WebKit (npm then installs the test's packages too)" ON)
if(LMS_WEB)
  include(web/web.cmake)
endif()

