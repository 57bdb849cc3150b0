# Cutting a version (cmake/new-version.cmake) in a copy of the tree: it
# writes the version into project() and a section dated today at the top of
# CHANGELOG.md, whose stand-in line a release refuses; a version that is not
# later, or that has a section already, is refused. Debian's changelog of
# two releases then dates the later one later, on a later day and on the
# same day. The days are the test's own (LMS_TODAY, and the current
# version's section redated in the copy), whatever the clock says.
#   cmake -DSOURCE=... -DWORK=... -P new_version.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
file(MAKE_DIRECTORY ${tree})
file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/CHANGELOG.md ${SOURCE}/README.md ${SOURCE}/cmake ${SOURCE}/platforms ${SOURCE}/src
  ${SOURCE}/plot DESTINATION ${tree})
include(${tree}/cmake/version.cmake)
lms_project_version(current)
set(next ${current}.1)
set(today 2031-05-06)
set(ENV{LMS_TODAY} ${today})
# A time on that day, as the new version's commit is dated.
execute_process(COMMAND date -u -d "${today} 13:14:15 UTC" +%s OUTPUT_VARIABLE now OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ ${tree}/CHANGELOG.md released)
string(REGEX REPLACE "\n${current} \\([0-9-]+\\)\n" "\n${current} (2031-05-05)\n" released "${released}")
file(WRITE ${tree}/CHANGELOG.md "${released}")

# cut(VERSION): runs the command; sets status and said.
function(cut version)
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -P ${tree}/cmake/new-version.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(status ${result} PARENT_SCOPE)
  set(said "${out}" PARENT_SCOPE)
endfunction()

cut(${next})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cutting ${next}: status ${status}: ${said}")
endif()
file(READ ${tree}/CMakeLists.txt lists)
file(READ ${tree}/CHANGELOG.md changelog)
string(LENGTH "${next} (${today})" width)
string(REPEAT "=" ${width} underline)
include(${tree}/cmake/changelog.cmake)
string(FIND "${changelog}" "\n${next} (${today})\n${underline}\n${LMS_CHANGELOG_PLACEHOLDER}\n\n${current} (" at)
if(NOT lists MATCHES "\nproject\\(lms VERSION ${next} " OR at EQUAL -1)
  message(FATAL_ERROR "cutting ${next} did not write project() and a section before ${current}'s:\n${changelog}")
endif()

foreach(refused "${current}|does not come after" "${next}|does not come after" "1.x|give it as")
  string(REPLACE "|" ";" refused "${refused}")
  list(GET refused 0 version)
  list(GET refused 1 text)
  cut(${version})
  if(status EQUAL 0 OR NOT said MATCHES "lms: new version: .*${text}")
    message(FATAL_ERROR "cutting ${version}: status ${status}, and not \"${text}\": ${said}")
  endif()
endforeach()

# The release refuses a version written by hand in the README, then the
# stand-in line, each before it touches its folder.
file(MAKE_DIRECTORY ${WORK}/release)
file(READ ${tree}/README.md readme)
file(APPEND ${tree}/README.md "Open lms-${current}.html in a browser.\n")
foreach(refused "README.md: Open lms-${current}.html" "CHANGELOG.md still says")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -DRELEASE_DIR=${WORK}/release -DGIT= -DWORK=${WORK}/release-work
      -DBUILD=${WORK} -DVERSION=${next} -DEPOCH=0 "-DMAINTAINER=A B <a@example.org>"
      -DPRIMARY_SITE=https://example.org/ -DGENERATOR=Ninja -P ${tree}/cmake/release.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  string(FIND "${said}" "${refused}" at)
  if(status EQUAL 0 OR at EQUAL -1 OR EXISTS ${WORK}/release-work)
    message(FATAL_ERROR "a release that should say \"${refused}\": status ${status}: ${said}")
  endif()
  file(WRITE ${tree}/README.md "${readme}")
endforeach()

# Debian's changelog of the two: the later entry is dated by its commit's
# time, the earlier one at the start of its own day, so the later entry is
# the later, as lintian wants: on a later day, and on the day of the first.
foreach(first 2031-05-05 ${today})
  string(REGEX REPLACE "\n${current} \\([0-9-]+\\)\n" "\n${current} (${first})\n" both "${changelog}")
  string(REPLACE "${LMS_CHANGELOG_PLACEHOLDER}" "* The second release." both "${both}")
  file(WRITE ${tree}/CHANGELOG.md "${both}")
  lms_debian_changelog(debian ${next} "A B <a@example.org>" ${now})
  string(REGEX MATCHALL "\n -- A B <a@example.org>  [^\n]+" dates "${debian}")
  list(LENGTH dates count)
  execute_process(COMMAND date -u -R -d @${now} OUTPUT_VARIABLE latest OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND date -u -R -d "${first} 00:00:00 UTC" OUTPUT_VARIABLE start OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(FIND "${dates}" "\n -- A B <a@example.org>  ${latest};\n -- A B <a@example.org>  ${start}" at)
  if(count LESS 2 OR NOT debian MATCHES "^lms \\(${next}\\)" OR NOT at EQUAL 0)
    message(FATAL_ERROR "Debian's changelog of ${current} on ${first} and ${next} on ${today}, "
      "not dated ${latest} then ${start}:\n${debian}")
  endif()
endforeach()
