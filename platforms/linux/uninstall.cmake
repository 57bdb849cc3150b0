# Takes away what `cmake --install` put in place, as its manifest lists it,
# and the folders that the install itself made, as its note FOLDERS lists
# them, each as it is left empty: a folder that was there before the
# install stays, empty or not, the prefix included, and so does one that
# holds anything else.
#   cmake -DMANIFEST=BUILD/install_manifest.txt -DFOLDERS=BUILD/install_folders.txt -P uninstall.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "lms: ${MANIFEST} is missing: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "lms: cannot remove ${file}")
    endif()
  endif()
endforeach()
set(made "")
if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" made)
endif()
# The deepest first, so that a folder is empty before its parent is tried.
list(SORT made ORDER DESCENDING)
foreach(folder IN LISTS made)
  if(IS_DIRECTORY "${folder}")
    execute_process(COMMAND rmdir "${folder}" OUTPUT_QUIET ERROR_QUIET)
  endif()
endforeach()
file(REMOVE "${MANIFEST}" "${FOLDERS}")
message(STATUS "lms: removed what was installed, and the folders the install made that are left empty")
