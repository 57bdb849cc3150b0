# within_limit(<result> COUNT BASELINE LIMIT): sets <result> to TRUE when
# COUNT is at most LIMIT times BASELINE. LIMIT is a decimal such as 0.35 or
# 1.1; with k digits after its point, COUNT * 10^k is compared with
# BASELINE * (LIMIT * 10^k), all in integers.
function(within_limit result count baseline limit)
  if(NOT limit MATCHES "^([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "a limit must be a decimal number such as 0.35, not '${limit}'")
  endif()
  set(fraction "${CMAKE_MATCH_3}")
  string(REGEX REPLACE "^0+([0-9])" "\\1" limit_digits "${CMAKE_MATCH_1}${fraction}")
  string(LENGTH "${fraction}" fraction_length)
  string(REPEAT "0" ${fraction_length} zeros)
  math(EXPR scaled "${count} * 1${zeros}")
  math(EXPR allowed "${baseline} * ${limit_digits}")
  if(scaled GREATER allowed)
    set(${result} FALSE PARENT_SCOPE)
  else()
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()
