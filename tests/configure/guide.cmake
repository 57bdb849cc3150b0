# The guide's list of the workflow presets (docs/DEVELOPING.md, Build
# configurations: the sentence that begins "The workflow presets") is
# CMakePresets.json's, in its order, so that none is known and unnamed.
#   cmake -DSOURCE=... -P guide.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
set(workflows "")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${i} name)
  list(APPEND workflows ${name})
endforeach()
file(READ ${SOURCE}/docs/DEVELOPING.md guide)
string(REGEX REPLACE "[ \n]+" " " guide "${guide}")
string(REGEX MATCH "The workflow presets, as [^:]*: ([^.]*)\\." found "${guide}")
string(REGEX MATCHALL "`[a-z0-9-]+`" named "${CMAKE_MATCH_1}")
string(REPLACE "`" "" named "${named}")
if(NOT named STREQUAL workflows)
  string(REPLACE ";" ", " named "${named}")
  string(REPLACE ";" ", " workflows "${workflows}")
  message(FATAL_ERROR "docs/DEVELOPING.md lists the workflow presets as \"${named}\", and CMakePresets.json "
    "has \"${workflows}\": name each there, in its order")
endif()
