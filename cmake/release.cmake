# Makes a release: every artifact a user can get, built afresh, in RELEASE_DIR,
# with SHA256SUMS over them. Run by the `release` target of a native Linux
# build (cmake/release-targets.cmake; `cmake --workflow --preset release`), which passes:
#   cmake -DSOURCE=... -DGIT=... -DGIT_REFUSAL=... -DDATE_FROM=... -DCHANGED_TREE=...
#         -DRELEASE_DIR=... -DWORK=... -DBUILD=... -DVERSION=... -DEPOCH=...
#         -DMAINTAINER=... -DPRIMARY_SITE=... -DRELEASE_DATE=... -DGENERATOR=...
#         -P release.cmake
# (in the environment of cmake/release-environment.sh). It builds what is
# committed: an export of the commit (git archive) in WORK/sources, whose
# tree is the one that CI and the source tarball see.
# What it holds is the table's (cmake/platforms.cmake): each Linux CPU and
# each system that the release carries, built in WORK/NAME (a CPU by its
# Debian name, as its package is named) and packed by its system's
# pack.cmake (pack_SYSTEM(NAME)), as its facts.cmake says to build it.
# Its check reads the manifest BUILD/manifest.sh. Needs what the
# platforms' builds need, and zip and mandoc (Debian: zip, mandoc).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/platforms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/released.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../plot/script.cmake)

file(GLOB packers ${CMAKE_CURRENT_LIST_DIR}/../platforms/*/pack.cmake)
foreach(packer IN LISTS packers)
  include(${packer})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/archives.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)

# The CPUs this process may use (nproc honours its affinity), not every
# core of the machine.
execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT cores MATCHES "^[0-9]+$")
  set(cores 1)
endif()

# build(NAME TYPE OPTION...): configures and builds SOURCE in WORK/NAME
# with these options (a toolchain among them).
function(build name type)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  set(options -DCMAKE_BUILD_TYPE=${type} -DLMS_TESTS=OFF
    "-DLMS_PACKAGE_MAINTAINER=${MAINTAINER}" ${ARGN})
  message(STATUS "release: building ${name}")
  lms_execute(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
    ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -G ${GENERATOR} ${options})
  lms_execute(${CMAKE_COMMAND} --build ${tree} --parallel ${cores})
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
# A text manual is no man page: it loses the man page's header and footer
# lines ("LMS(1) User Commands"), and gnuplot(1) its section.
function(manual_text name result)
  execute_process(COMMAND ${MANDOC} -Tascii -Owidth=78 ${WORK}/${name}/lms.1
    OUTPUT_VARIABLE manual RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lms: release: mandoc could not read ${WORK}/${name}/lms.1")
  endif()
  # Bold and underline are a character, a backspace and the character
  # again: only the last is kept.
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" manual "${manual}")
  string(REGEX REPLACE "^[^\n]*\n\n" "" manual "${manual}")
  string(REGEX REPLACE "\n\n[^\n]*\n$" "\n" manual "${manual}")
  string(REPLACE "gnuplot(1)" "gnuplot" manual "${manual}")
  set(${result} "${manual}" PARENT_SCOPE)
endfunction()

# zip_folder(ARCHIVE FOLDER NAME...): deflates the named files of FOLDER
# into ARCHIVE, in that order, with the release's time stamp, the modes of
# lms_normalise_modes, no extra fields (no owner) and no folder entries, so
# that the same files give the same bytes whoever packs them.
function(zip_folder archive folder)
  lms_normalise_modes(${folder})
  foreach(name IN LISTS ARGN)
    lms_execute(touch -h -d @${EPOCH} ${folder}/${name})
  endforeach()
  file(REMOVE ${archive})
  lms_execute(${CMAKE_COMMAND} -E chdir ${folder} ${CMAKE_COMMAND} -E env TZ=UTC --unset=ZIPOPT --unset=ZIP
    ${ZIP} -X -D -9 -q ${archive} ${ARGN})
endfunction()

# release_facts(SYSTEM): refuses, by name, a system the release carries (not
# linux, whose CPUs the table gives) whose facts.cmake lacks a fact of how
# the release builds it (LMS_RELEASE_TOOLCHAIN, LMS_RELEASE_BUILD_TYPE,
# LMS_RELEASE_OPTIONS), or that has no packer (pack_SYSTEM, from its
# pack.cmake).
function(release_facts system)
  include(${SOURCE}/platforms/${system}/facts.cmake)
  foreach(fact TOOLCHAIN BUILD_TYPE OPTIONS)
    if(NOT DEFINED LMS_RELEASE_${fact})
      message(FATAL_ERROR "lms: release: the release carries ${system} (cmake/platforms.cmake), "
        "but platforms/${system}/facts.cmake sets no LMS_RELEASE_${fact}")
    endif()
  endforeach()
  if(NOT COMMAND pack_${system})
    message(FATAL_ERROR "lms: release: the release carries ${system} (cmake/platforms.cmake), "
      "but no platforms/${system}/pack.cmake defines pack_${system}(BUILD)")
  endif()
endfunction()

# release_system(SYSTEM): builds SYSTEM as its facts say and packs it, in a
# scope of its own, so that its packer sees its own facts (LMS_PLOT_COMMENT,
# say) and no system takes another's.
function(release_system system)
  include(${SOURCE}/platforms/${system}/facts.cmake)
  build(${system} ${LMS_RELEASE_BUILD_TYPE} --toolchain ${SOURCE}/${LMS_RELEASE_TOOLCHAIN} ${LMS_RELEASE_OPTIONS})
  cmake_language(CALL pack_${system} ${system})
endfunction()

# A release is of a commit: its version, time stamps and source tarball are
# the commit's, as git tells them with options of its own. Where git cannot
# tell them, the release is refused with git's reason. Tracked files that
# differ from the commit would go into the binaries under that commit's
# name, so the release is refused, unless CHANGED_TREE
# (LMS_RELEASE_FROM_CHANGED_TREE) asks for it, and then it says so; files
# that git does not track are refused either way, as the sources released
# would lack them. GIT is empty where the sources are not a git checkout.
if(DEFINED ENV{LMS_PRIMARY_SITE})
  set(PRIMARY_SITE "$ENV{LMS_PRIMARY_SITE}")
endif()
if(NOT "${GIT_REFUSAL}" STREQUAL "")
  message(FATAL_ERROR "lms: release: git cannot read the sources' history in ${SOURCE}: ${GIT_REFUSAL}")
endif()
if(DATE_FROM STREQUAL "files")
  message(FATAL_ERROR "lms: release: ${SOURCE} has no history (no git checkout, no SOURCE_DATE_EPOCH file or variable) "
    "to date it by: release from a git clone or from the unpacked source tarball")
endif()
# git(RESULT ARG...): git ARG... in the sources (cmake/git.cmake); stops
# with git's own words where it fails.
set(LMS_GIT ${GIT})
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
function(git result)
  lms_git(${SOURCE} out ${ARGN})
  if(NOT out_STATUS EQUAL 0)
    message(FATAL_ERROR "lms: release: git cannot read ${SOURCE}: ${out_STATUS}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()
# names(RESULT STATUS_LINES): the paths of git status --porcelain's lines, in one line.
function(names result lines)
  string(REGEX REPLACE "(^|\n)(..) " "\\1" lines "${lines}")
  string(STRIP "${lines}" lines)
  string(REPLACE "\n" ", " lines "${lines}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()
if(NOT GIT STREQUAL "")
  git(shallow rev-parse --is-shallow-repository)
  if(shallow MATCHES "^true")
    message(FATAL_ERROR "lms: release: ${SOURCE} is a shallow clone, whose history cannot tell when CHANGELOG.md "
      "was committed: git fetch --unshallow, then release")
  endif()
  git(EPOCH log -1 --format=%ct)
  git(changed status --porcelain --untracked-files=no)
  git(untracked status --porcelain --untracked-files=normal)
  string(REGEX MATCHALL "(^|\n)\\?\\? [^\n]+" untracked "${untracked}")
  string(REPLACE ";" "" untracked "${untracked}")
  names(untracked "${untracked}")
  names(changed_names "${changed}")
  if(NOT untracked STREQUAL "")
    message(FATAL_ERROR "lms: release: ${SOURCE} has files that git does not track, which the build would read "
      "but the source tarball would lack: ${untracked}: commit them, or remove them")
  endif()
  if(NOT changed STREQUAL "" AND NOT CHANGED_TREE)
    message(FATAL_ERROR "lms: release: ${SOURCE} has uncommitted changes, which the release would "
      "pack under the last commit's version and date: ${changed_names}: "
      "commit them, or configure with -DLMS_RELEASE_FROM_CHANGED_TREE=ON to release them anyway")
  elseif(NOT changed STREQUAL "")
    message(WARNING "release: releasing uncommitted changes under the last commit's version and date: ${changed_names}")
  endif()
endif()

# What a release needs is checked before anything is built, so that a
# refused release leaves RELEASE_DIR as it was. Its time is its commit's (EPOCH):
# a SOURCE_DATE_EPOCH that says otherwise would re-date every archive.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "${EPOCH}")
  message(FATAL_ERROR "lms: release: SOURCE_DATE_EPOCH is $ENV{SOURCE_DATE_EPOCH}, but the release's "
    "time is ${EPOCH}, its sources': unset it")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
if(MAINTAINER STREQUAL "")
  message(FATAL_ERROR "lms: release: the packages need a maintainer: configure with -DLMS_PACKAGE_MAINTAINER=\"Name <address>\"")
endif()
if(PRIMARY_SITE STREQUAL "")
  message(FATAL_ERROR "lms: release: where is it published? Set LMS_PRIMARY_SITE (a URL), in the environment or with -DLMS_PRIMARY_SITE=")
endif()
lms_changelog_date(changelog_date ${VERSION})
if(changelog_date STREQUAL "")
  message(FATAL_ERROR "lms: release: CHANGELOG.md has no section for version ${VERSION}: write it first")
endif()
# Nothing written by hand names a version, which would be stale at the
# next one: the README, the guide, the manuals' words, the page's and the
# picture's sources and the release's own scripts (CHANGELOG.md, the
# history, aside).
file(GLOB written RELATIVE ${SOURCE} ${SOURCE}/README.md ${SOURCE}/docs/*.md ${SOURCE}/docs/*.in
  ${SOURCE}/platforms/*/* ${SOURCE}/web/*.html ${SOURCE}/web/*.mjs
  ${SOURCE}/web/src/*.js ${SOURCE}/plot/* ${SOURCE}/cmake/* ${SOURCE}/tests/release/*)
set(stale "")
foreach(name IN LISTS written)
  file(STRINGS ${SOURCE}/${name} lines REGEX "lms[ _-][0-9]+\\.[0-9]+")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND stale "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(NOT stale STREQUAL "")
  message(FATAL_ERROR "lms: release: these name a version by hand, which the next one would "
    "leave stale (write VERSION, or let the build fill it in):${stale}")
endif()
file(READ ${LMS_CHANGELOG} changelog_text)
string(FIND "${changelog_text}" "${LMS_CHANGELOG_PLACEHOLDER}" placeholder_at)
if(NOT placeholder_at EQUAL -1)
  message(FATAL_ERROR "lms: release: CHANGELOG.md still says \"${LMS_CHANGELOG_PLACEHOLDER}\": write what changed in its place")
endif()
# The section is dated the day its commit was made (UTC): the last commit
# that changed CHANGELOG.md.
if(NOT GIT STREQUAL "")
  git(committed log -1 --format=%cd --date=format-local:%Y-%m-%d -- CHANGELOG.md)
  if(committed STREQUAL "")
    message(FATAL_ERROR "lms: release: git finds no commit of CHANGELOG.md in ${SOURCE}")
  endif()
  if(NOT committed STREQUAL changelog_date)
    message(FATAL_ERROR "lms: release: CHANGELOG.md dates version ${VERSION} ${changelog_date}, "
      "but its commit was made on ${committed}: date the section the day it is committed")
  endif()
endif()
# A version's release never changes: what it carries is what it carried
# when it was cut (cmake/released.cmake).
lms_next_version(next ${VERSION})
if(NOT DEFINED LMS_RELEASED_${VERSION}_CPUS)
  message(FATAL_ERROR "lms: release: cmake/released.cmake has no line for version ${VERSION}, of what its "
    "release carries: cut versions with cmake -DVERSION=${VERSION} -P cmake/new-version.cmake, which writes it")
endif()
lms_carried(cpus systems traces)
set(released LMS_RELEASED_${VERSION})
if(NOT cpus STREQUAL ${released}_CPUS OR NOT systems STREQUAL ${released}_SYSTEMS
   OR NOT traces STREQUAL ${released}_TRACES)
  foreach(list cpus systems traces ${released}_CPUS ${released}_SYSTEMS ${released}_TRACES)
    string(REPLACE ";" " " ${list} "${${list}}")
  endforeach()
  message(FATAL_ERROR "lms: release: version ${VERSION} carries the CPUs ${${released}_CPUS}, the systems "
    "${${released}_SYSTEMS} and the trace files ${${released}_TRACES} (cmake/released.cmake), and this tree "
    "the CPUs ${cpus}, the systems ${systems} and the trace files ${traces}: a version's release never "
    "changes: cut a new one: cmake -DVERSION=${next} -P cmake/new-version.cmake")
endif()
foreach(system IN LISTS LMS_SYSTEMS)
  if(NOT system STREQUAL "linux" AND LMS_SYSTEM_${system}_RELEASE)
    release_facts(${system})
  endif()
endforeach()
# What a system needs of the builder's machine, which its pack.cmake may
# check first (ready_SYSTEM).
foreach(system IN LISTS LMS_SYSTEMS)
  if(LMS_SYSTEM_${system}_RELEASE AND COMMAND ready_${system})
    cmake_language(CALL ready_${system})
  endif()
endforeach()
# The sources are packed by the host's build, which the release makes.
if(NOT LMS_HOST_CPU OR NOT LMS_CPU_${LMS_HOST_CPU}_RELEASE)
  message(FATAL_ERROR "lms: release: the host's CPU (the line of cmake/platforms.cmake without QEMU) "
    "is not one the release carries (RELEASE), and its build packs the sources")
endif()
# The packers' own tools, last: a release refused for what the tree lacks
# says so on a machine without them.
find_program(ZIP zip REQUIRED)
find_program(MANDOC mandoc REQUIRED)

# What is built: the commit, exported (or, for a changed tree, its tracked
# files as they are), with the modes the commit gives them.
set(export ${WORK}/sources)
file(REMOVE_RECURSE ${export})
file(MAKE_DIRECTORY ${export})
if(NOT GIT STREQUAL "" AND NOT CHANGED_TREE)
  execute_process(COMMAND ${GIT} -C ${SOURCE} archive --format=tar HEAD
    COMMAND tar -xf - -C ${export}
    RESULTS_VARIABLE statuses ERROR_VARIABLE error)
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "lms: release: cannot export the commit of ${SOURCE} into ${export}: ${error}")
  endif()
elseif(NOT GIT STREQUAL "")
  git(tracked ls-files)
  string(REPLACE "\n" ";" tracked "${tracked}")
  lms_copy_files(copied ${SOURCE} ${export} "${tracked}")
else()
  set(export ${SOURCE})
endif()
set(SOURCE ${export})

file(REMOVE_RECURSE ${RELEASE_DIR})
file(MAKE_DIRECTORY ${RELEASE_DIR})
foreach(cpu IN LISTS LMS_CPUS)
  if(NOT LMS_CPU_${cpu}_RELEASE)
    continue()
  endif()
  if(LMS_CPU_${cpu}_QEMU)
    build(${cpu} Release --toolchain ${SOURCE}/platforms/linux/toolchain.cmake -DLMS_CPU=${cpu} -DLMS_LINK=dynamic)
  else()
    # The host's own, with the compilers of its table line, wherever the
    # builder's c++ or CXX points.
    set(triple ${LMS_CPU_${cpu}_TRIPLE})
    build(${cpu} Release -DCMAKE_CXX_COMPILER=${triple}-g++ -DCMAKE_C_COMPILER=${triple}-gcc)
  endif()
  pack_linux(${cpu})
endforeach()
foreach(system IN LISTS LMS_SYSTEMS)
  if(system STREQUAL "linux" OR NOT LMS_SYSTEM_${system}_RELEASE)
    continue()
  endif()
  release_system(${system})
endforeach()

# The sources, from the host's build.
lms_execute(${CMAKE_COMMAND} --build ${WORK}/${LMS_HOST_CPU} --target source_tarball)
file(COPY ${WORK}/${LMS_HOST_CPU}/lms-${VERSION}.tar.gz DESTINATION ${RELEASE_DIR})

# SHA256SUMS, as sha256sum -c reads it.
file(GLOB artifacts RELATIVE ${RELEASE_DIR} ${RELEASE_DIR}/*)
list(SORT artifacts)
set(sums "")
foreach(artifact IN LISTS artifacts)
  file(SHA256 ${RELEASE_DIR}/${artifact} sum)
  string(APPEND sums "${sum}  ${artifact}\n")
endforeach()
file(WRITE ${RELEASE_DIR}/SHA256SUMS "${sums}")
message(STATUS "release: ${RELEASE_DIR}:\n${sums}")
