# How the release packs the WebAssembly build (cmake/release.cmake calls
# it).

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
