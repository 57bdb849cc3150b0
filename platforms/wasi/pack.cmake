# How the release packs the WebAssembly build (cmake/release.cmake calls
# it), and what it needs of the builder's machine before it builds.

# ready_wasi(): refuses, in one line, before anything is built, a release
# whose page could not be built: npm's cache, in HOME, that npm cannot
# write, or the page's pinned packages neither in that cache nor to be had
# from the registry.
function(ready_wasi)
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "lms: release: npm is missing, which installs the page's packages: apt-get install npm")
  endif()
  execute_process(COMMAND ${NPM} config get cache OUTPUT_VARIABLE cache OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  execute_process(COMMAND sh -c "mkdir -p \"$1\" && test -w \"$1\"" sh "${cache}" RESULT_VARIABLE writable ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT writable EQUAL 0)
    message(FATAL_ERROR "lms: release: npm cannot write its cache \"${cache}\" (HOME is \"$ENV{HOME}\"), "
      "where it keeps the page's packages: release with HOME a folder of your own")
  endif()
  set(check ${BUILD}/release-npm-check)
  file(REMOVE_RECURSE ${check})
  file(MAKE_DIRECTORY ${check})
  file(COPY ${SOURCE}/web/package.json ${SOURCE}/web/package-lock.json DESTINATION ${check})
  execute_process(COMMAND ${NPM} ci --omit=dev --ignore-scripts --no-audit --no-fund --offline --loglevel=error
    WORKING_DIRECTORY ${check} RESULT_VARIABLE cached OUTPUT_QUIET ERROR_VARIABLE said)
  if(NOT cached EQUAL 0)
    execute_process(COMMAND ${NPM} ping --fetch-timeout=20000 --fetch-retries=0 --loglevel=error
      WORKING_DIRECTORY ${check} RESULT_VARIABLE answered OUTPUT_QUIET ERROR_VARIABLE ping_said)
    if(NOT answered EQUAL 0)
      string(REGEX MATCH "npm error [^\n]+" ping_said "${ping_said}")
      message(FATAL_ERROR "lms: release: the page's packages (web/package-lock.json) are not all in npm's cache "
        "\"${cache}\", and the registry does not answer (${ping_said}): release once where it answers")
    endif()
  endif()
  file(REMOVE_RECURSE ${check})
endfunction()

# lms.wasm with the runner for Node.js, its manual, the plot script, the
# licence and the notices of wasi-libc, which lms.wasm links (as Debian's
# copyright file gives them); and the page lms-VERSION.html.
function(pack_wasi name)
  set(stage ${WORK}/${name}/zip)
  file(MAKE_DIRECTORY ${stage})
  file(COPY ${WORK}/${name}/lms.wasm ${SOURCE}/platforms/wasi/wasi-run.mjs ${SOURCE}/LICENSE
    DESTINATION ${stage})
  lms_plot_script(${stage}/lms.gp "${LMS_PLOT_COMMENT}")
  manual_text(${name} manual)
  file(WRITE ${stage}/README.txt "${manual}")
  file(READ ${LMS_NOTICES} notices)
  lms_complete_notices(notices "${notices}")
  file(WRITE ${stage}/WASI-LIBC.txt "${notices}")
  zip_folder(${RELEASE_DIR}/lms-${VERSION}-wasm32-wasi.zip ${stage}
    lms.wasm wasi-run.mjs README.txt lms.gp LICENSE WASI-LIBC.txt)
  # The page, which embeds this lms.wasm.
  file(COPY ${WORK}/${name}/lms-${VERSION}.html DESTINATION ${RELEASE_DIR})
endfunction()
