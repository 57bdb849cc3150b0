# Notices that name a licence by its place on a Debian system
# (/usr/share/common-licenses/NAME), made whole for an artifact whose user
# has no such place (the zips, the page, the Linux tarball): each licence
# named is appended, in full, after the notices.
#   lms_complete_notices(RESULT TEXT): TEXT with the licences it names.
#   cmake -DFROM=... -DTO=... -P notices.cmake   (the same, file to file)
include_guard(GLOBAL)
set(LMS_COMMON_LICENSES /usr/share/common-licenses)

function(lms_complete_notices result text)
  string(REGEX MATCHALL "${LMS_COMMON_LICENSES}/[A-Za-z0-9.+-]*[A-Za-z0-9+-]" named "${text}")
  list(REMOVE_DUPLICATES named)
  list(SORT named)
  foreach(path IN LISTS named)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "lms: the notices name ${path}, which is missing: apt-get install base-files")
    endif()
    get_filename_component(name ${path} NAME)
    file(READ ${path} licence)
    string(APPEND text "\n\n==== ${name}: the complete text of the licence that the notices above "
      "find at ${path} ====\n\n${licence}")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(READ ${FROM} notices)
  lms_complete_notices(notices "${notices}")
  file(WRITE ${TO} "${notices}")
endif()
