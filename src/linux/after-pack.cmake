# Run by CPack after it has packed, so that its archives do not depend on
# who packs them or with what umask.
# - Each gzipped tarball is packed again from its own contents by
#   lms_pack_tarball (cmake/modes.cmake): owned by root:root, folders and
#   programs 0755 and other files 0644. The binary tarball, unpacked into a
#   prefix, holds files only; the source tarball keeps its folders under
#   lms-VERSION/.
# - In a .deb, CPack gives the three members of the outer ar archive the
#   modes of its own temporary files, which follow the umask; their contents
#   are already fixed (src/linux/debian-layout.cmake). Each member's mode field
#   is set to 100644, as dpkg-deb writes it.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/modes.cmake)

# An ar member's header is 60 bytes: name 16, time 12, owner 6, group 6,
# mode 8, size 10, "`\n" 2; its data follows, padded to an even length.
function(fix_ar_modes archive)
  file(SIZE ${archive} total)
  file(WRITE ${archive}.mode "100644  ")
  set(at 8)  # after "!<arch>\n"
  while(at LESS total)
    math(EXPR size_at "${at} + 48")
    file(READ ${archive} size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${archive}: not an ar archive at byte ${at}")
    endif()
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND dd of=${archive} bs=1 seek=${mode_at} conv=notrunc status=none
      INPUT_FILE ${archive}.mode RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot set the member modes of ${archive} (dd is needed)")
    endif()
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE ${archive}.mode)
endfunction()

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  if(archive MATCHES "\\.deb$")
    fix_ar_modes(${archive})
    continue()
  endif()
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
