# A new system and a new Linux CPU, added to a copy of the tree by the
# guide's checklists alone (docs/DEVELOPING.md, Adding a platform):
# - the system's table line first: every configuration then names the
#   folder it lacks; with its folder (facts.cmake, build.cmake through the
#   hosted layer) it configures, builds, and passes its own trace tests;
#   facts.cmake without one of the facts the checklist names is refused,
#   naming the fact;
# - a CPU's table line whose compiler is not installed: the configuration
#   names the compiler and its package, and CMake adds no error of its own.
#   cmake -DSOURCE=... -DWORK=... -P extend.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
include(${CMAKE_CURRENT_LIST_DIR}/copy-tree.cmake)
lms_copy_tree(${SOURCE} ${tree})

# configure(DIR RESULT OPTION...): configures the copy in WORK/DIR; RESULT
# gets the status, RESULT_said what it printed.
function(configure dir result)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${WORK}/${dir} -DLMS_TESTS=OFF ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  set(${result} ${status} PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # as one line: CMake wraps its messages
  set(${result}_said "${said}" PARENT_SCOPE)
endfunction()

# Step 1: the table line.
file(APPEND ${tree}/cmake/platforms.cmake "lms_system(stub)\n")
configure(first status -DLMS_SYSTEM=stub)
if(status EQUAL 0 OR NOT status_said MATCHES "lms: the system stub in cmake/platforms.cmake has no platforms/stub/build.cmake")
  message(FATAL_ERROR "a table line without its folder: status ${status}:\n${status_said}")
endif()

# Step 2: its folder. Its facts, every one the checklist names: where its
# manual is (which --help names), its own help switch, the manual's words in
# roff, the plot script's usage, its packages and presets, its trace tests,
# whether standard error is shown, its emulator's setup, its size, the
# notices its artifacts carry and how a run that a stop ends is seen.
set(facts [=[
set(LMS_MANUAL "the stub's manual")
set(LMS_MANUAL_COMMAND stub)
set(LMS_MANUAL_PROMPT %)
set(LMS_MANUAL_RUN "Run it in a new folder.")
set(LMS_MANUAL_CASES "A folder in the place of Y_OUT fails the run.")
set(LMS_MANUAL_PLOT "Draw the run with gnuplot lms.gp.")
set(LMS_MANUAL_QUOTING "a byte outside printable ASCII shows in octal.")
set(LMS_MANUAL_STATUS [[.\" (the status is the stub's)]])
set(LMS_MANUAL_REASONS "lms: Y_OUT: Is a directory")
set(LMS_MANUAL_NAMES "Two names are two files.")
set(LMS_MANUAL_SYNC "Each file is synced.")
set(LMS_MANUAL_SYSTEM [[.\" (nothing more on this system)]])
set(LMS_PLOT_COMMENT "gnuplot lms.gp")
set(LMS_PACKAGES g++)
set(LMS_NATIVE_HELP /?)
set(LMS_ARGUMENTS_AS_ONE OFF)
set(LMS_PRESETS stub)
set(LMS_TRACE_TESTS links)
set(LMS_STDERR_SHOWN ON)
set(LMS_EMULATOR_SETUP ${CMAKE_COMMAND} -E true)
set(LMS_SIZE_LIMIT 100000000)
set(LMS_NOTICES /usr/share/doc/stub-libc/copyright)
set(LMS_STOP_STATUS 130)
]=])
file(WRITE ${tree}/platforms/stub/build.cmake [=[
include(cmake/hosted.cmake)
]=])
# Without one of them, the configuration is refused, naming it.
string(REPLACE "set(LMS_MANUAL_PROMPT %)\n" "" lacking "${facts}")
file(WRITE ${tree}/platforms/stub/facts.cmake "${lacking}")
configure(lacking status -DLMS_SYSTEM=stub)
if(status EQUAL 0 OR NOT status_said MATCHES "lms: platforms/stub/facts.cmake sets no LMS_MANUAL_PROMPT: the prompt")
  message(FATAL_ERROR "facts without LMS_MANUAL_PROMPT: status ${status}:\n${status_said}")
endif()
file(WRITE ${tree}/platforms/stub/facts.cmake "${facts}")
configure(stub status -DLMS_SYSTEM=stub)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the stub system does not configure:\n${status_said}")
endif()
# The release check finds its notices in the manifest.
file(READ ${WORK}/stub/manifest.sh manifest)
if(NOT manifest MATCHES "\nlms_notices_stub='/usr/share/doc/stub-libc/copyright'\n")
  message(FATAL_ERROR "the manifest does not name the stub's notices:\n${manifest}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/stub RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the stub system does not build:\n${said}")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/stub -R "^(Traces|Size|Emulator)\\."
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said MATCHES "100% tests passed" OR NOT said MATCHES "Traces.OneFileUnderTwoNamesFailsTheRun"
   OR NOT said MATCHES "Size.TheProgramIsWithinItsLimit" OR NOT said MATCHES "Emulator.IsReadyBeforeTheTests")
  message(FATAL_ERROR "the stub system's trace tests:\n${said}")
endif()

# Step 3, for a system the release carries: a new version, which a release
# under the old one asks for; then a release of a system that gives no
# release facts, or no packer, is refused by name before it touches the
# release's folder.
file(READ ${tree}/cmake/platforms.cmake table)
string(REPLACE "lms_system(stub)" "lms_system(stub RELEASE)" table "${table}")
file(WRITE ${tree}/cmake/platforms.cmake "${table}")
file(MAKE_DIRECTORY ${WORK}/release)
file(WRITE ${WORK}/release/earlier "an earlier release")
include(${tree}/cmake/version.cmake)
lms_project_version(current)
# release(VERSION): a release of VERSION of the copy; sets status and said.
function(release version)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DRELEASE_DIR=${WORK}/release -DGIT= -DWORK=${WORK}/release-work
      -DBUILD=${WORK} -DVERSION=${version} -DEPOCH=0 "-DMAINTAINER=A B <a@example.org>" -DPRIMARY_SITE=https://example.org/
      -DGENERATOR=Ninja -P ${tree}/cmake/release.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(status ${result} PARENT_SCOPE)
  set(said "${out}" PARENT_SCOPE)
  if(NOT EXISTS ${WORK}/release/earlier OR EXISTS ${WORK}/release-work)
    message(FATAL_ERROR "a refused release touched ${WORK}/release or built in ${WORK}/release-work:\n${out}")
  endif()
endfunction()
# Under the version already released, it is refused, naming the version to
# cut; cut by that command, with its section written, it goes on.
release(${current})
if(status EQUAL 0 OR NOT said MATCHES "version ${current} carries .* a version's release never changes: cut a new one: cmake -DVERSION=([0-9.]+) -P cmake/new-version.cmake")
  message(FATAL_ERROR "a release of ${current} that carries another system: status ${status}:\n${said}")
endif()
set(next ${CMAKE_MATCH_1})
set(ENV{LMS_TODAY} 2031-05-06)
execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${next} -P ${tree}/cmake/new-version.cmake RESULT_VARIABLE status OUTPUT_QUIET)
file(READ ${tree}/CHANGELOG.md changelog)
include(${tree}/cmake/changelog.cmake)
string(REPLACE "${LMS_CHANGELOG_PLACEHOLDER}" "* The stub system." changelog "${changelog}")
file(WRITE ${tree}/CHANGELOG.md "${changelog}")
foreach(lacking "sets no LMS_RELEASE_TOOLCHAIN" "no platforms/stub/pack.cmake defines pack_stub")
  release(${next})
  if(status EQUAL 0 OR NOT said MATCHES "lms: release: the release carries stub .*${lacking}")
    message(FATAL_ERROR "a release of a system that ${lacking}: status ${status}:\n${said}")
  endif()
  file(APPEND ${tree}/platforms/stub/facts.cmake
    "set(LMS_RELEASE_TOOLCHAIN none)\nset(LMS_RELEASE_BUILD_TYPE Release)\nset(LMS_RELEASE_OPTIONS \"\")\n")
endforeach()

# A release whose CHANGELOG.md section is dated otherwise than the day its
# commit was made is refused, before it touches the release's folder.
lms_commit_tree(${tree} 2000-01-02)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DRELEASE_DIR=${WORK}/release -DGIT=${GIT} -DWORK=${WORK}/release-work
    -DBUILD=${WORK} -DVERSION=${next} -DEPOCH=0 "-DMAINTAINER=A B <a@example.org>" -DPRIMARY_SITE=https://example.org/
    -DGENERATOR=Ninja -P ${tree}/cmake/release.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX REPLACE "[ \n]+" " " said "${said}")
if(status EQUAL 0 OR NOT said MATCHES "dates version ${next} 2031-05-06, but its commit was made on 2000-01-02"
   OR NOT EXISTS ${WORK}/release/earlier)
  message(FATAL_ERROR "a changelog dated otherwise than its commit: status ${status}:\n${said}")
endif()

# A CPU whose compiler is not there.
file(APPEND ${tree}/cmake/platforms.cmake
  "lms_cpu(stubcpu PROCESSOR stubcpu TRIPLE lms-stub-linux-gnu QEMU qemu-lms-stub PACKAGES g++-lms-stub-linux-gnu)\n")
configure(cpu status -DLMS_CPU=stubcpu)
string(REGEX MATCHALL "CMake Error" errors "${status_said}")
list(LENGTH errors count)
if(status EQUAL 0 OR NOT status_said MATCHES "lms: lms-stub-linux-gnu-g\\+\\+ is missing: apt-get install g\\+\\+-lms-stub-linux-gnu"
   OR NOT count EQUAL 1)
  message(FATAL_ERROR "a CPU without its compiler: status ${status}, ${count} errors:\n${status_said}")
endif()
