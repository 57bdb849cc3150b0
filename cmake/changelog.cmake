# CHANGELOG.md, the one source of the release notes, read by awk
# (cmake/changelog.awk, which says what it reads):
#   lms_changelog_date(RESULT VERSION): the version's date, or "" when it
#     has no section.
#   lms_debian_changelog(RESULT VERSION MAINTAINER): Debian's changelog made
#     from the sections up to VERSION, each paragraph and item of them;
#     stops, in one line, when VERSION has none.
include_guard(GLOBAL)
set(LMS_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
find_program(LMS_AWK NAMES awk REQUIRED)

# lms_changelog_read(RESULT WANT VERSION [MAINTAINER]): what changelog.awk
# prints for these (the maintainer goes through the environment, whatever
# characters the name has).
function(lms_changelog_read result want version)
  set(ENV{LMS_CHANGELOG_MAINTAINER} "${ARGV3}")
  execute_process(COMMAND ${LMS_AWK} -v want=${want} -v version=${version}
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

function(lms_debian_changelog result version maintainer)
  lms_changelog_date(date ${version})
  if(date STREQUAL "")
    message(FATAL_ERROR "lms: CHANGELOG.md has no section for version ${version}: write it first")
  endif()
  lms_changelog_read(text debian ${version} "${maintainer}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
