# The cost limit read as the decimal it is: cmake -P limit_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/limit.cmake)
# count, baseline, limit, whether count is within the limit
set(cases
  "35 100 0.35 TRUE"     "36 100 0.35 FALSE"
  "350 1000 0.35 TRUE"   "351 1000 0.35 FALSE"
  "110 100 1.1 TRUE"     "111 100 1.1 FALSE"
  "125 100 1.25 TRUE"    "126 100 1.25 FALSE"
  "200 100 2 TRUE"       "201 100 2 FALSE"
  "5 100 0.05 TRUE"      "6 100 0.05 FALSE"
  "629700 629500 1.1 TRUE")
foreach(case IN LISTS cases)
  separate_arguments(fields UNIX_COMMAND "${case}")
  list(GET fields 0 count)
  list(GET fields 1 baseline)
  list(GET fields 2 limit)
  list(GET fields 3 expected)
  within_limit(within ${count} ${baseline} ${limit})
  if(NOT within STREQUAL expected)
    message(SEND_ERROR "${count} against ${baseline} at limit ${limit}: ${within}, expected ${expected}")
  endif()
endforeach()
