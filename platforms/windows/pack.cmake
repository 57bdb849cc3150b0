# How the release packs the Windows build (cmake/release.cmake calls it).

# lms.exe with its manual, the plot script, the licence and the notices of
# the MinGW-w64 runtime, which lms.exe links statically (its start-up and C
# runtime; ZPL-2.1 asks a binary to carry them), as Windows text files.
function(pack_windows name)
  set(stage ${WORK}/${name}/zip)
  file(MAKE_DIRECTORY ${stage})
  file(COPY ${WORK}/${name}/lms.exe DESTINATION ${stage})
  manual_text(${name} manual)
  dos_text(${stage}/README.txt "${manual}")
  lms_plot_script(${stage}/lms.gp "${LMS_PLOT_COMMENT}")
  text_file(${stage}/lms.gp ${stage}/lms.gp)
  text_file(${SOURCE}/LICENSE ${stage}/LICENSE.txt)
  file(READ ${LMS_NOTICES} notices)
  lms_complete_notices(notices "${notices}")
  dos_text(${stage}/MINGW-W64.txt "${notices}")
  zip_folder(${RELEASE_DIR}/lms-${VERSION}-windows-x86_64.zip ${stage}
    lms.exe README.txt lms.gp LICENSE.txt MINGW-W64.txt)
endfunction()
