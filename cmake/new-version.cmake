# Cuts a new version: writes VERSION into project() in CMakeLists.txt and
# puts a section for it, dated today (UTC), at the top of CHANGELOG.md, with
# a line to replace by what changed for the users (a release refuses a
# section that still holds it), and records what its release carries in
# cmake/released.cmake. Today is cmake/today.cmake's. Commit all three, the
# same day, then release.
#   cmake -DVERSION=X.Y.Z -P cmake/new-version.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/today.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/released.cmake)

if(NOT DEFINED VERSION OR NOT VERSION MATCHES "^[0-9]+(\\.[0-9]+)+$")
  message(FATAL_ERROR "lms: new version: give it as -DVERSION=MAJOR.MINOR[.PATCH], before -P")
endif()
lms_project_version(current)
file(READ ${LMS_PROJECT_LISTS} lists)
if(VERSION VERSION_LESS_EQUAL current)
  message(FATAL_ERROR "lms: new version: ${VERSION} does not come after ${current}, the version now")
endif()
lms_changelog_date(dated ${VERSION})
if(NOT dated STREQUAL "")
  message(FATAL_ERROR "lms: new version: CHANGELOG.md already has a section for ${VERSION} (${dated})")
endif()

# Today as the commit will be dated (cmake/today.cmake).
lms_today(today)
set(heading "${VERSION} (${today})")
string(LENGTH "${heading}" width)
string(REPEAT "=" ${width} underline)
file(READ ${LMS_CHANGELOG} changelog)
string(REGEX MATCH "\n[0-9][0-9.]* \\([0-9-]+\\)\n=+\n" first "${changelog}")
if(first STREQUAL "")
  message(FATAL_ERROR "lms: new version: CHANGELOG.md has no section to put the new one before")
endif()
string(FIND "${changelog}" "${first}" at)
string(SUBSTRING "${changelog}" 0 ${at} before)
string(SUBSTRING "${changelog}" ${at} -1 after)
file(WRITE ${LMS_CHANGELOG} "${before}\n${heading}\n${underline}\n${LMS_CHANGELOG_PLACEHOLDER}\n${after}")
string(REPLACE "\nproject(lms VERSION ${current} " "\nproject(lms VERSION ${VERSION} " lists "${lists}")
file(WRITE ${LMS_PROJECT_LISTS} "${lists}")
lms_carried(cpus systems traces)
foreach(list cpus systems traces)
  string(REPLACE ";" " " ${list} "${${list}}")
endforeach()
file(APPEND ${LMS_RELEASED_FILE} "lms_released(${VERSION} CPUS ${cpus} SYSTEMS ${systems} TRACES ${traces})\n")
message(STATUS "lms: version ${VERSION}, dated ${today}: write what changed in CHANGELOG.md, "
  "in place of \"${LMS_CHANGELOG_PLACEHOLDER}\", and commit it today, with CMakeLists.txt and cmake/released.cmake")
