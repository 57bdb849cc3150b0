# The second part of new-trace.cmake: the copy with ABSERR released and
# checked under the version its refusal named.
foreach(tool zip mandoc lintian gnuplot dpkg-deb)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    list(APPEND missing ${tool})
  endif()
endforeach()
if(missing)
  string(REPLACE ";" ", " missing "${missing}")
  message("lms-test: skipped: a release and its check need ${missing}, which this machine lacks")
  return()
endif()
# The check runs the package's examples with the package over /usr, in a
# mount namespace of its own, which only root can make.
execute_process(COMMAND unshare --mount true RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message("lms-test: skipped: the release check makes a mount namespace (unshare --mount), which this user cannot")
  return()
endif()
file(READ ${WORK}/next next)
include(${tree}/cmake/version.cmake)
lms_project_version(current)
# The copy's release carries Linux on this CPU alone; the version is cut
# from that table, and committed on the day it is dated.
file(READ ${tree}/cmake/platforms.cmake table)
include(${tree}/cmake/platforms.cmake)
foreach(cpu IN LISTS LMS_QEMU_CPUS)
  string(REGEX REPLACE "(\nlms_cpu\\(${cpu} [^\n]*) RELEASE" "\\1" table "${table}")
endforeach()
foreach(system IN LISTS LMS_SYSTEMS)
  if(NOT system STREQUAL "linux")
    string(REGEX REPLACE "(\nlms_system\\(${system}) +RELEASE" "\\1" table "${table}")
  endif()
endforeach()
file(WRITE ${tree}/cmake/platforms.cmake "${table}")
# Its days are the test's own, long past, so that on any day no source is
# dated ahead of the clock: the version released is dated 2000-01-02 in the
# copy, and the new one is cut and committed that day too.
set(day 2000-01-02)
include(${tree}/cmake/changelog.cmake)
lms_changelog_date(released ${current})
file(READ ${tree}/CHANGELOG.md changelog)
string(REPLACE "\n${current} (${released})\n" "\n${current} (${day})\n" changelog "${changelog}")
file(WRITE ${tree}/CHANGELOG.md "${changelog}")
set(ENV{LMS_TODAY} ${day})
execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${next} -P ${tree}/cmake/new-version.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cutting ${next}: ${said}")
endif()
file(READ ${tree}/CHANGELOG.md changelog)
string(REPLACE "${LMS_CHANGELOG_PLACEHOLDER}" "* ABSERR, the size of the error." changelog "${changelog}")
file(WRITE ${tree}/CHANGELOG.md "${changelog}")
lms_commit_tree(${tree} ${day})
# Released and checked as any release.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target release
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the release of ${next} with ABSERR:\n${said}")
endif()
# (man's sandbox, with which the check reads the man pages, refuses the
# calls of a library preloaded into it, as libfaketime is when the suite
# runs on another day: it is left out here.)
execute_process(COMMAND ${CMAKE_COMMAND} -E env MAN_DISABLE_SECCOMP=1
    bash ${tree}/tests/release/check.sh ${WORK}/build/release ${WORK}/build/manifest.sh
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said MATCHES "DESIRED Y_OUT ERROR ABSERR are the expected bytes")
  message(FATAL_ERROR "the release check of ${next} with ABSERR:\n${said}")
endif()
