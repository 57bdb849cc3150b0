# How the release packs LMS.COM (cmake/release.cmake calls it).

# A FreeDOS package: its description, the program, its manual as DOS text
# and the licence.
function(pack_dos name)
  set(stage ${WORK}/${name}/zip)
  file(MAKE_DIRECTORY ${stage}/APPINFO ${stage}/BIN ${stage}/DOC/LMS)
  file(COPY ${WORK}/${name}/LMS.COM DESTINATION ${stage}/BIN)
  text_file(${SOURCE}/LICENSE ${stage}/DOC/LMS/LICENSE.TXT)
  manual_text(${name} manual)
  dos_text(${stage}/DOC/LMS/LMS.TXT "${manual}")
  # The LSM names people as "address (name)", and the site that LMS.ZIP is
  # published at, which the release is told (LMS_PRIMARY_SITE, which it
  # cannot do without).
  string(REGEX REPLACE "^(.*) <(.*)>$" "\\2 (\\1)" maintainer "${MAINTAINER}")
  string(REGEX REPLACE " \\(.*$" "" address "${maintainer}")
  set(site "${PRIMARY_SITE}")
  dos_text(${stage}/APPINFO/LMS.LSM "Begin3
Title:          lms
Version:        ${VERSION}
Entered-date:   ${RELEASE_DATE}
Description:    Simulates an LMS adaptive filter; writes its exact traces
Keywords:       lms, adaptive filter, fir, dsp, simulation
Author:         ${address} (the lms authors)
Maintained-by:  ${maintainer}
Primary-site:   ${site}
                LMS.ZIP
Platforms:      DOS
Copying-policy: MIT
End
")
  zip_folder(${RELEASE_DIR}/LMS.ZIP ${stage}
    APPINFO/LMS.LSM BIN/LMS.COM DOC/LMS/LMS.TXT DOC/LMS/LICENSE.TXT)
endfunction()
