# Run by CPack after it has packed. Each gzipped tarball it made is packed
# again from its own contents by lms_pack_tarball (cmake/modes.cmake): owned
# by root:root, folders and programs 0755 and other files 0644, whoever
# builds it and whatever their umask. The binary tarball, unpacked into a
# prefix, holds files only; the source tarball keeps its folders under
# lms-VERSION/.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  if(NOT archive MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(unpacked ${archive}.contents)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${unpacked})
  lms_normalise_modes(${unpacked})
  if(CPACK_INSTALLED_DIRECTORIES)  # the source tarball
    file(GLOB_RECURSE names LIST_DIRECTORIES true RELATIVE ${unpacked} ${unpacked}/*)
  else()
    file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${unpacked} ${unpacked}/*)
  endif()
  lms_pack_tarball(${archive} ${unpacked} "${names}")
  file(REMOVE_RECURSE ${unpacked})
endforeach()
