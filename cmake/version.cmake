# lms_project_version(RESULT): the version that CMakeLists.txt's
# project(lms VERSION ...) line gives, for scripts that run without a
# configured build (cutting a version, the manifest as a script); stops, in
# one line, where there is no such line.
include_guard(GLOBAL)
set(LMS_PROJECT_LISTS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt)
function(lms_project_version result)
  file(READ ${LMS_PROJECT_LISTS} lists)
  if(NOT lists MATCHES "\nproject\\(lms VERSION ([0-9.]+) ")
    message(FATAL_ERROR "lms: CMakeLists.txt has no line project(lms VERSION ...)")
  endif()
  set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
