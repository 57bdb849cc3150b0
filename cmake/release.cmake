# Makes a release: every artifact a user can get, built afresh, in DIST,
# with SHA256SUMS over them. Run by the `dist` target of a hosted build
# (`cmake --workflow --preset release`), which passes:
#   cmake -DSOURCE=... -DGIT=... -DCHANGED_TREE=... -DDIST=... -DWORK=...
#         -DVERSION=... -DEPOCH=... -DMAINTAINER=... -DPRIMARY_SITE=... -DRELEASE_DATE=...
#         -DGENERATOR=... -P release.cmake
# Each platform builds in WORK/NAME with its toolchain file. Needs what the
# platforms' builds need, and zip and mandoc (Debian: zip, mandoc).
cmake_minimum_required(VERSION 3.25)

# What a release holds. One line a platform: its name, its toolchain file
# in cmake/ (- for none), its build type, how it is packed, and the options
# its build takes (- for none). The wasm build makes the page too, from the
# same lms.wasm.
set(platforms
  "amd64  -            Release    debian  -"
  "arm64  debian-arm64 Release    debian  -"
  "armhf  debian-armhf Release    debian  -"
  "i386   debian-i386  Release    debian  -"
  "windows mingw-w64   Release    windows -"
  "dos    dos          MinSizeRel dos     -"
  "wasm   wasm         Release    wasm    -DLMS_WEB=ON")

include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
find_program(ZIP zip REQUIRED)
find_program(MANDOC mandoc REQUIRED)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "release: ${command} failed:\n${out}")
  endif()
endfunction()

# build(NAME TOOLCHAIN TYPE OPTIONS): configures and builds SOURCE in
# WORK/NAME.
function(build name toolchain type extra)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  set(options -DCMAKE_BUILD_TYPE=${type} -DLMS_TESTS=OFF
    "-DLMS_PACKAGE_MAINTAINER=${MAINTAINER}")
  if(NOT extra STREQUAL "-")
    list(APPEND options ${extra})
  endif()
  if(NOT toolchain STREQUAL "-")
    list(APPEND options --toolchain ${SOURCE}/cmake/${toolchain}.cmake)
  endif()
  message(STATUS "release: building ${name}")
  run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
    ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -G ${GENERATOR} ${options})
  run(${CMAKE_COMMAND} --build ${tree} --parallel ${cores})
endfunction()

# dos_text(TO TEXT): writes TEXT with CR LF line breaks, for Windows and DOS.
function(dos_text to text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

# text_file(FROM TO): a copy of a file as dos_text.
function(text_file from to)
  file(READ ${from} text)
  dos_text(${to} "${text}")
endfunction()

# manual_text(NAME RESULT): the manual of the platform NAME as plain ASCII
# text, rendered by mandoc from the man page its own build configured: the
# one source of every artifact's manual, each naming that platform's files.
function(manual_text name result)
  execute_process(COMMAND ${MANDOC} -Tascii -Owidth=78 ${WORK}/${name}/lms.1
    OUTPUT_VARIABLE manual RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "release: mandoc could not read ${WORK}/${name}/lms.1")
  endif()
  # Bold and underline are a character, a backspace and the character
  # again: only the last is kept.
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" manual "${manual}")
  set(${result} "${manual}" PARENT_SCOPE)
endfunction()

# zip_folder(ARCHIVE FOLDER NAME...): deflates the named files of FOLDER
# into ARCHIVE, in that order, with the release's time stamp, the modes of
# lms_normalise_modes, no extra fields (no owner) and no folder entries, so
# that the same files give the same bytes whoever packs them.
function(zip_folder archive folder)
  lms_normalise_modes(${folder})
  foreach(name IN LISTS ARGN)
    run(touch -h -d @${EPOCH} ${folder}/${name})
  endforeach()
  file(REMOVE ${archive})
  run(${CMAKE_COMMAND} -E chdir ${folder} ${CMAKE_COMMAND} -E env TZ=UTC
    ${ZIP} -X -D -9 -q ${archive} ${ARGN})
endfunction()

# The Debian package and the binary tarball of a Linux build. (Its time
# stamps are the release's: the build was configured with them.)
function(pack_debian name)
  run(${CMAKE_COMMAND} -E chdir ${WORK}/${name} cpack)  # its generators: DEB and TGZ
  file(COPY ${WORK}/${name}/lms_${VERSION}_${name}.deb
    ${WORK}/${name}/lms-${VERSION}-linux-${name}.tar.gz DESTINATION ${DIST})
endfunction()

# lms.exe with its manual, the plot script and the licence as Windows text
# files.
function(pack_windows name)
  set(stage ${WORK}/${name}/zip)
  file(MAKE_DIRECTORY ${stage})
  file(COPY ${WORK}/${name}/lms.exe DESTINATION ${stage})
  manual_text(${name} manual)
  dos_text(${stage}/README.txt "${manual}")
  text_file(${SOURCE}/plot/lms.gp ${stage}/lms.gp)
  text_file(${SOURCE}/LICENSE ${stage}/LICENSE.txt)
  zip_folder(${DIST}/lms-${VERSION}-windows-x86_64.zip ${stage}
    lms.exe README.txt lms.gp LICENSE.txt)
endfunction()

# lms.wasm with the runner for Node.js, its manual, the plot script and the
# licence; and the page lms-VERSION.html.
function(pack_wasm name)
  set(stage ${WORK}/${name}/zip)
  file(MAKE_DIRECTORY ${stage})
  file(COPY ${WORK}/${name}/lms.wasm ${SOURCE}/cmake/wasi-run.mjs ${SOURCE}/plot/lms.gp
    ${SOURCE}/LICENSE DESTINATION ${stage})
  manual_text(${name} manual)
  file(WRITE ${stage}/README.txt "${manual}")
  zip_folder(${DIST}/lms-${VERSION}-wasm32-wasi.zip ${stage}
    lms.wasm wasi-run.mjs README.txt lms.gp LICENSE)
  # The page, which embeds this lms.wasm.
  file(COPY ${WORK}/${name}/lms-${VERSION}.html DESTINATION ${DIST})
endfunction()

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
  # published at, which the release is told (LMS_PRIMARY_SITE).
  string(REGEX REPLACE "^(.*) <(.*)>$" "\\2 (\\1)" maintainer "${MAINTAINER}")
  string(REGEX REPLACE " \\(.*$" "" address "${maintainer}")
  set(site "${PRIMARY_SITE}")
  if(site STREQUAL "")
    set(site "the lms ${VERSION} release")
  endif()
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
  zip_folder(${DIST}/LMS.ZIP ${stage}
    APPINFO/LMS.LSM BIN/LMS.COM DOC/LMS/LMS.TXT DOC/LMS/LICENSE.TXT)
endfunction()

# A release is of a commit: its version, time stamps and source tarball are
# the commit's. Tracked files that differ from it would go into the
# binaries under that commit's name, so the release is refused, unless
# CHANGED_TREE (LMS_RELEASE_FROM_CHANGED_TREE) asks for it, and then it
# says so. GIT is empty where the sources are not a git checkout.
if(NOT GIT STREQUAL "")
  execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "release: git status failed in ${SOURCE}")
  endif()
  if(NOT changed STREQUAL "" AND NOT CHANGED_TREE)
    message(FATAL_ERROR "release: ${SOURCE} has uncommitted changes, which the release would "
      "pack under the last commit's version and date:\n${changed}"
      "Commit them, or configure with -DLMS_RELEASE_FROM_CHANGED_TREE=ON to release them anyway.")
  elseif(NOT changed STREQUAL "")
    message(WARNING "release: releasing uncommitted changes under the last commit's version and date:\n${changed}")
  endif()
endif()

if(MAINTAINER STREQUAL "")
  message(FATAL_ERROR "release: the packages need a maintainer: configure with -DLMS_PACKAGE_MAINTAINER=\"Name <address>\"")
endif()
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST})
foreach(line IN LISTS platforms)
  string(REGEX REPLACE " +" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 toolchain)
  list(GET fields 2 type)
  list(GET fields 3 packing)
  list(GET fields 4 extra)
  build(${name} ${toolchain} ${type} ${extra})
  cmake_language(CALL pack_${packing} ${name})
endforeach()

# The sources, from the native build's tree.
run(${CMAKE_COMMAND} --build ${WORK}/amd64 --target package_source)
file(COPY ${WORK}/amd64/lms-${VERSION}.tar.gz DESTINATION ${DIST})

# SHA256SUMS, as sha256sum -c reads it.
file(GLOB artifacts RELATIVE ${DIST} ${DIST}/*)
list(SORT artifacts)
set(sums "")
foreach(artifact IN LISTS artifacts)
  file(SHA256 ${DIST}/${artifact} sum)
  string(APPEND sums "${sum}  ${artifact}\n")
endforeach()
file(WRITE ${DIST}/SHA256SUMS "${sums}")
message(STATUS "release: ${DIST}:\n${sums}")
