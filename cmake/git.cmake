# git as the build and the release ask it: with options of their own,
# whatever the builder's configuration or environment says (no signature in
# its log, names unquoted, dates in UTC, and no GIT_DIR or GIT_WORK_TREE of
# the builder's pointing it at another repository).
#   lms_git(DIR RESULT ARG...): runs the git of LMS_GIT (set by the includer)
#     in DIR; RESULT gets its output, stripped, and RESULT_STATUS 0, or git's
#     first line of complaint where it fails.
include_guard(GLOBAL)
foreach(variable GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_OBJECT_DIRECTORY GIT_ALTERNATE_OBJECT_DIRECTORIES
    GIT_COMMON_DIR GIT_NAMESPACE GIT_CEILING_DIRECTORIES GIT_CONFIG_PARAMETERS GIT_CONFIG_COUNT)
  unset(ENV{${variable}})
endforeach()

function(lms_git dir result)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
      ${LMS_GIT} -c log.showSignature=false -c core.quotePath=false -C ${dir} ${ARGN}
    OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE error RESULT_VARIABLE status)
  set(${result} "${out}" PARENT_SCOPE)
  if(status EQUAL 0)
    set(${result}_STATUS 0 PARENT_SCOPE)
  else()
    string(REGEX MATCH "[^\n]+" error "${error}")
    if(error STREQUAL "")
      set(error "git ${ARGV2} failed (${status})")
    endif()
    set(${result}_STATUS "${error}" PARENT_SCOPE)
  endif()
endfunction()
