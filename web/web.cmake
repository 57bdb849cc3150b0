# The page lms-VERSION.html: lms.wasm of this build, embedded in one
# self-contained HTML file with its WASI layer for browsers, and its test
# in three browser engines. Included by a wasm build configured with
# LMS_WEB. Needs Node.js and npm; `npm ci` installs the pinned packages of
# web/package-lock.json (checked against their integrity hashes) into the
# build tree: those that build the page, and with LMS_PAGE_TEST the
# test's development packages too (puppeteer-core, selenium-webdriver and
# axe-core). The test needs Chromium (Debian: chromium), Firefox
# (firefox-esr) and WebKitGTK's driver and MiniBrowser (webkit2gtk-driver),
# under Xvfb when there is no display (xvfb).
find_program(LMS_NODE NAMES node nodejs REQUIRED)
find_program(LMS_NPM npm REQUIRED)
set(web ${CMAKE_CURRENT_LIST_DIR})
set(modules ${PROJECT_BINARY_DIR}/web/node_modules)
set(omit --omit=dev)
if(LMS_PAGE_TEST)
  set(omit "")
endif()
add_custom_command(OUTPUT ${modules}/.package-lock.json
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/package.json ${web}/package-lock.json ${PROJECT_BINARY_DIR}/web
  COMMAND ${LMS_NPM} ci ${omit} --ignore-scripts --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/web
  DEPENDS ${web}/package.json ${web}/package-lock.json
  COMMENT "Installing the page's pinned packages (npm ci)"
  VERBATIM)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/web)

set(LMS_PAGE ${PROJECT_BINARY_DIR}/lms-${PROJECT_VERSION}.html)
# wasi-libc's notices, which the page and the zip carry, as Debian gives
# them (the facts' LMS_NOTICES).
if(NOT EXISTS ${LMS_NOTICES})
  message(FATAL_ERROR "lms: ${LMS_NOTICES} is missing: apt-get install wasi-libc")
endif()
# Its notices, with the licences they find on a Debian system in full.
set(notices ${PROJECT_BINARY_DIR}/web/wasi-libc-notices.txt)
add_custom_command(OUTPUT ${notices}
  COMMAND ${CMAKE_COMMAND} -DFROM=${LMS_NOTICES} -DTO=${notices}
    -P ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
  DEPENDS ${LMS_NOTICES} ${PROJECT_SOURCE_DIR}/cmake/notices.cmake
  VERBATIM)
add_custom_command(OUTPUT ${LMS_PAGE}
  COMMAND ${LMS_NODE} ${web}/build.mjs --modules ${modules} --wasm $<TARGET_FILE:lms>
    --version ${PROJECT_VERSION} --licence ${PROJECT_SOURCE_DIR}/LICENSE
    --wasi-libc-copyright ${notices} --out ${LMS_PAGE}
  DEPENDS lms ${web}/build.mjs ${web}/page.html ${PROJECT_SOURCE_DIR}/LICENSE ${notices} ${web}/src/main.js ${web}/src/picture.js ${web}/src/traces.js
    ${modules}/.package-lock.json
  COMMENT "Building the page ${LMS_PAGE}"
  VERBATIM)
add_custom_target(page ALL DEPENDS ${LMS_PAGE})

# Opens the page from file:// in each engine; the screenshots stay in
# tests/page-ENGINE/ of the build tree.
if(NOT LMS_PAGE_TEST)
  return()
endif()
# Each has a deadline of its own, beyond those of its steps.
foreach(engine Chromium Firefox WebKit)
  string(TOLOWER ${engine} name)
  add_test(NAME Page.RunsIn${engine}FromDisk
    COMMAND ${LMS_NODE} ${web}/test.mjs --engine ${name} --modules ${modules} --page ${LMS_PAGE}
      --wasm $<TARGET_FILE:lms> --expected ${PROJECT_SOURCE_DIR}/tests/expected
      --work ${PROJECT_BINARY_DIR}/tests/page-${name})
  # (Beyond the longest call's own deadline, three steps of 60 s, after the
  # rest of a slow run, so that a browser that stops answering fails with
  # its one line before ctest's timeout.)
  set_tests_properties(Page.RunsIn${engine}FromDisk PROPERTIES TIMEOUT 420)
endforeach()
# An engine that never answers, or an X server that never gives WebKit its
# display, fails the test in one line, and leaves no browser, driver or X
# server running.
foreach(engine Chromium Firefox WebKit Xvfb)
  string(TOLOWER ${engine} name)
  add_test(NAME Page.${engine}ThatNeverAnswersFailsInOneLineAndLeavesNothingRunning
    COMMAND ${LMS_NODE} ${web}/unanswered.mjs --engine ${name} --modules ${modules} --page ${LMS_PAGE}
      --wasm $<TARGET_FILE:lms> --expected ${PROJECT_SOURCE_DIR}/tests/expected
      --work ${PROJECT_BINARY_DIR}/tests/page-unanswered-${name})
  set_tests_properties(Page.${engine}ThatNeverAnswersFailsInOneLineAndLeavesNothingRunning PROPERTIES TIMEOUT 90)
endforeach()
# Chromium and Firefox that start, answer, and then stop answering fail the
# step that then waits, in the same way.
foreach(engine Chromium Firefox)
  string(TOLOWER ${engine} name)
  add_test(NAME Page.${engine}ThatStopsAnsweringFailsItsNextStepInOneLineAndLeavesNothingRunning
    COMMAND ${LMS_NODE} ${web}/unanswered.mjs --engine ${name}-stops --modules ${modules} --page ${LMS_PAGE}
      --wasm $<TARGET_FILE:lms> --expected ${PROJECT_SOURCE_DIR}/tests/expected
      --work ${PROJECT_BINARY_DIR}/tests/page-stops-${name})
  set_tests_properties(Page.${engine}ThatStopsAnsweringFailsItsNextStepInOneLineAndLeavesNothingRunning
    PROPERTIES TIMEOUT 90)
endforeach()
