# CHANGELOG.md, the one source of the release notes, read by awk
# (cmake/changelog.awk, which says what it reads):
#   lms_changelog_date(RESULT VERSION): the version's date, or "" when it
#     has no section.
#   lms_debian_changelog(RESULT VERSION MAINTAINER EPOCH): Debian's changelog
#     made from the sections up to VERSION, each paragraph and item of them,
#     VERSION's entry dated EPOCH (its commit's time); stops, in one line,
#     when VERSION has none.
# awk runs in the C locale, so that it counts bytes wherever it runs (mawk
# and gawk alike), and its output is the same on every machine.
include_guard(GLOBAL)
set(LMS_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
# What cmake/new-version.cmake puts in a new section, for its author to
# replace; a release refuses a CHANGELOG.md that still holds it.
set(LMS_CHANGELOG_PLACEHOLDER "* Write here what changed for the users.")
find_program(LMS_AWK NAMES awk REQUIRED)

# lms_changelog_read(RESULT WANT VERSION [MAINTAINER]): what changelog.awk
# prints for these (the maintainer goes through the environment, whatever
# characters the name has).
function(lms_changelog_read result want version)
  set(ENV{LMS_CHANGELOG_MAINTAINER} "${ARGV3}")
  set(epoch "${ARGV4}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC
      ${LMS_AWK} -v want=${want} -v version=${version} -v epoch=${epoch}
      -f ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/changelog.awk ${LMS_CHANGELOG}
    OUTPUT_VARIABLE text ERROR_VARIABLE said RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lms: CHANGELOG.md could not be read: ${said}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(lms_changelog_date result version)
  lms_changelog_read(date date ${version})
  string(STRIP "${date}" date)
  set(${result} "${date}" PARENT_SCOPE)
endfunction()

function(lms_debian_changelog result version maintainer epoch)
  lms_changelog_date(date ${version})
  if(date STREQUAL "")
    message(FATAL_ERROR "lms: CHANGELOG.md has no section for version ${version}: write it first")
  endif()
  lms_changelog_read(text debian ${version} "${maintainer}" ${epoch})
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
