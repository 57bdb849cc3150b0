# WebAssembly for WASI (src/wasi/toolchain.cmake): lms.wasm, run under
# Node.js's WASI by wasi-run.mjs, packed in the release's zip with its
# runner, its manual and the plot script (src/wasi/artifacts.cmake). The same
# module runs in a browser in the page lms-VERSION.html (web/web.cmake).


include(src/hosted/hosted.cmake)

# A WebAssembly build can also make the page that runs lms.wasm in a
# browser (web/web.cmake).
option(LMS_WEB "Build the page lms-VERSION.html and its test" OFF)
option(LMS_PAGE_TEST "Test the page in Chromium, Firefox and WebKit (npm then installs the test's packages too)" ON)
if(LMS_WEB)
  include(web/web.cmake)
endif()

