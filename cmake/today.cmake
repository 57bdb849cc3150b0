# lms_today(RESULT): today's date in UTC, YYYY-MM-DD, as a new version's
# section is dated: the clock's, or LMS_TODAY's where the environment sets it
# (a test's day: nothing else reads the clock for a date).
include_guard(GLOBAL)
function(lms_today result)
  if(DEFINED ENV{LMS_TODAY})
    if(NOT "$ENV{LMS_TODAY}" MATCHES "^[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]$")
      message(FATAL_ERROR "lms: LMS_TODAY is \"$ENV{LMS_TODAY}\", not a day (YYYY-MM-DD): unset it, or give one")
    endif()
    set(${result} "$ENV{LMS_TODAY}" PARENT_SCOPE)
    return()
  endif()
  # The clock's, not SOURCE_DATE_EPOCH's, which string(TIMESTAMP) takes.
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  unset(ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP today "%Y-%m-%d" UTC)
  if(NOT saved STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  endif()
  set(${result} "${today}" PARENT_SCOPE)
endfunction()
