# WebAssembly for WASI (src/wasi/toolchain.cmake): lms.wasm, run under
# Node.js's WASI by wasi-run.mjs, packed in the release's zip with its
# runner, its manual and the plot script (src/wasi/release.cmake). The same
# module runs in a browser in the page lms-VERSION.html (web/web.cmake).

# Where the zip puts the manual, as --help names it.
set(LMS_MANUAL README.txt)
set(plot_script "lms.gp, which comes beside lms.wasm")
set(plot_command "gnuplot path/to/lms.gp")
set(LMS_MANUAL_PLOT "Draw the run into
.B lms.png
in the same folder with gnuplot and the plot script ${plot_script}:
.PP
.RS
.EX
${plot_command}
.EE
.RE")

include(src/hosted/hosted.cmake)

# A WebAssembly build can also make the page that runs lms.wasm in a
# browser (web/web.cmake).
option(LMS_WEB "With the wasm toolchain: build the page lms-VERSION.html and its test" OFF)
if(LMS_WEB)
  if(NOT CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
    message(FATAL_ERROR "LMS_WEB needs the wasm toolchain (src/wasi/toolchain.cmake)")
  endif()
  include(web/web.cmake)
endif()

