# A release is the committed tree, and a version's release never changes.
# In a git copy of the tree, each of these is refused, in one line naming
# what to do, before the release touches its folder: a system's folder and
# a source file that git does not track; a released CPU added to the table
# under the version already released (naming the version to cut); a
# shallow clone, whose history cannot date CHANGELOG.md; sources whose .git
# git cannot read (git's reason); sources with no history to date them
# by; and, where npm is installed, no way to the page's packages.
#   cmake -DSOURCE=... -DWORK=... -P committed.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
include(${CMAKE_CURRENT_LIST_DIR}/copy-tree.cmake)
lms_copy_tree(${SOURCE} ${tree})
include(${tree}/cmake/version.cmake)
include(${tree}/cmake/changelog.cmake)
lms_project_version(version)
lms_changelog_date(day ${version})
# The commits are made on the day the current version's section gives.
lms_commit_tree(${tree} ${day})

file(MAKE_DIRECTORY ${WORK}/release)
file(WRITE ${WORK}/release/earlier "an earlier release")
# expect_refused(WHAT TEXT TREE [VARIABLE=VALUE...]): a release of TREE, a
# git checkout, with those variables in its environment, says TEXT, and
# leaves the release's folder as it was.
function(expect_refused what text from)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${CMAKE_COMMAND} -DSOURCE=${from} -DRELEASE_DIR=${WORK}/release -DGIT=${GIT}
      -DWORK=${WORK}/release-work -DBUILD=${WORK} -DVERSION=${version} -DEPOCH=0 -DDATE_FROM=git
      "-DMAINTAINER=A B <a@example.org>" -DPRIMARY_SITE=https://example.org/ -DGENERATOR=Ninja
      -P ${from}/cmake/release.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  string(FIND "${said}" "${text}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, and not \"${text}\" in:\n${said}")
  endif()
  if(NOT EXISTS ${WORK}/release/earlier OR EXISTS ${WORK}/release-work)
    message(FATAL_ERROR "${what}: the refused release touched ${WORK}/release or built in ${WORK}/release-work")
  endif()
endfunction()

file(MAKE_DIRECTORY ${tree}/platforms/stub)
file(WRITE ${tree}/platforms/stub/facts.cmake "set(LMS_MANUAL \"the stub's manual\")\n")
expect_refused("an untracked system's folder"
  "has files that git does not track, which the build would read but the source tarball would lack: platforms/stub/: commit them, or remove them"
  ${tree})
file(REMOVE_RECURSE ${tree}/platforms/stub)

file(WRITE ${tree}/src/extra.cpp "// not yet added\n")
expect_refused("an untracked source file" "would lack: src/extra.cpp: commit them" ${tree})
file(REMOVE ${tree}/src/extra.cpp)

# npm, where the page is built, with an empty cache and no registry that
# answers.
find_program(NPM npm)
if(NPM)
  file(MAKE_DIRECTORY ${WORK}/home)
  expect_refused("no way to the page's packages"
    "the page's packages (web/package-lock.json) are not all in npm's cache" ${tree}
    HOME=${WORK}/home npm_config_registry=http://127.0.0.1:9/)
else()
  message(STATUS "npm is not installed: a release without the page's packages is not tried")
endif()

# A CPU the release did not carry, now carried, and committed.
file(READ ${tree}/cmake/platforms.cmake table)
string(REGEX REPLACE "(\nlms_cpu\\(s390x[^\n]*QEMU qemu-s390x)" "\\1 RELEASE" carried "${table}")
if(carried STREQUAL table)
  message(FATAL_ERROR "the test could not mark s390x as released in cmake/platforms.cmake")
endif()
file(WRITE ${tree}/cmake/platforms.cmake "${carried}")
lms_git_in(${tree} commit -q -a -m "s390x released")
include(${tree}/cmake/released.cmake)
lms_next_version(next ${version})
expect_refused("a released CPU without a new version"
  "a version's release never changes: cut a new one: cmake -DVERSION=${next} -P cmake/new-version.cmake" ${tree})

# A shallow clone of that commit.
execute_process(COMMAND ${GIT} clone -q --depth 1 file://${tree} ${WORK}/shallow RESULT_VARIABLE status ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git clone --depth 1 failed: ${error}")
endif()
expect_refused("a shallow clone" "is a shallow clone, whose history cannot tell when CHANGELOG.md was committed: git fetch --unshallow"
  ${WORK}/shallow)

# Configured, as the release target runs it: sources whose .git git cannot
# read, and sources with no history at all.
file(REMOVE_RECURSE ${tree}/.git)
file(WRITE ${tree}/.git "gitdir: ${WORK}/nowhere\n")
foreach(case "a .git that git cannot read|git cannot read the sources' history in ${tree}: fatal: not a git repository"
              "no history|${tree} has no history (no git checkout, no SOURCE_DATE_EPOCH file or variable)")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 what)
  list(GET case 1 text)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
      ${CMAKE_COMMAND} -S ${tree} -B ${WORK}/configured -G "Unix Makefiles" -DLMS_TESTS=OFF
      "-DLMS_PACKAGE_MAINTAINER=A B <a@example.org>" -DLMS_PRIMARY_SITE=https://example.org/
      -DLMS_RELEASE_DIR=${WORK}/release
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: the copy does not configure: ${error}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/configured --target release
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  string(FIND "${said}" "lms: release: ${text}" at)
  if(status EQUAL 0 OR at EQUAL -1 OR NOT EXISTS ${WORK}/release/earlier)
    message(FATAL_ERROR "${what}: status ${status}, and not \"${text}\" in:\n${said}")
  endif()
  file(REMOVE ${tree}/.git)
  file(REMOVE_RECURSE ${WORK}/configured)
endforeach()
