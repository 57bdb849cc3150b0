# The release's and the packages' own helpers (cmake/release.cmake,
# platforms/linux/pack.cmake).

# lms_execute(COMMAND...): runs COMMAND, and stops with its output when it fails.
function(lms_execute)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "lms: ${command} failed:\n${out}")
  endif()
endfunction()

# lms_normalise_modes(DIR): gives every folder under DIR, DIR included, and
# every file that anyone may execute the mode 0755, and every other file
# 0644, so that what is packed from DIR is the same whatever the builder's
# umask. Needs GNU find and chmod.
function(lms_normalise_modes dir)
  foreach(rule "-type;d;-exec;chmod;0755" "-type;f;-perm;/111;-exec;chmod;0755"
               "-type;f;!;-perm;/111;-exec;chmod;0644")
    execute_process(COMMAND find ${dir} ${rule} {} +
      RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot set the modes under ${dir}: ${error}")
    endif()
  endforeach()
endfunction()

# lms_set_times(DIR EPOCH): gives everything under DIR, DIR included, the
# time stamp EPOCH (seconds since 1970). Needs GNU find and touch.
function(lms_set_times dir epoch)
  execute_process(COMMAND find ${dir} -exec touch -h -d @${epoch} {} +
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lms: cannot set the times under ${dir}: ${error}")
  endif()
endfunction()

# lms_copy_files(RESULT FROM TO NAMES): copies each file NAMES gives
# (paths relative to FROM) to the same path under TO, with its mode; one
# that is not there, or is a folder (a deleted file, a submodule), is left
# out. RESULT gets the names copied.
function(lms_copy_files result from to names)
  set(copied "")
  foreach(name IN LISTS names)
    if(EXISTS "${from}/${name}" AND NOT IS_DIRECTORY "${from}/${name}")
      get_filename_component(folder "${name}" DIRECTORY)
      file(COPY "${from}/${name}" DESTINATION "${to}/${folder}")
      list(APPEND copied "${name}")
    endif()
  endforeach()
  set(${result} "${copied}" PARENT_SCOPE)
endfunction()

# lms_gnu(PROGRAM NAME FIRST): stops, in one line, unless the first line of
# PROGRAM's --version matches FIRST, as GNU's NAME says it: another tar or
# gzip (bsdtar, pigz) packs other bytes.
function(lms_gnu program name first_line)
  execute_process(COMMAND ${program} --version OUTPUT_VARIABLE said ERROR_QUIET RESULT_VARIABLE status)
  string(REGEX MATCH "^[^\n]*" first "${said}")
  if(NOT status EQUAL 0 OR NOT first MATCHES "${first_line}")
    message(FATAL_ERROR "lms: ${program} is not GNU ${name} (it says \"${first}\"): "
      "the archives would not be the same bytes: install GNU ${name} (Debian: ${name})")
  endif()
endfunction()

# lms_pack_tarball(ARCHIVE DIR EPOCH NAMES [PREFIX prefix]): packs the
# files NAMES under DIR (paths relative to it) into the gzipped tar ARCHIVE
# with GNU tar: sorted by name, owned by root:root, each with the time stamp
# EPOCH and the mode 0755 (programs) or 0644, under PREFIX/ if given. Only
# files are packed: no folder gets an entry, so unpacking into an existing
# prefix leaves its folders alone. Needs GNU tar and gzip.
function(lms_pack_tarball archive dir epoch names)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "PREFIX" "")
  find_program(LMS_TAR NAMES gtar tar REQUIRED)
  find_program(LMS_GZIP gzip REQUIRED)
  lms_gnu(${LMS_TAR} tar "^tar \\(GNU tar\\) ")
  lms_gnu(${LMS_GZIP} gzip "^gzip [0-9]")
  set(transform "")
  if(arg_PREFIX)
    set(transform "--transform=s,^,${arg_PREFIX}/,")
  endif()
  set(list_file ${archive}.names)
  list(SORT names)
  string(REPLACE ";" "\n" lines "${names}")
  file(WRITE ${list_file} "${lines}\n")
  # (Each reads its options from the environment too, which must not
  # change the bytes: TAR_OPTIONS, GZIP.)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=TAR_OPTIONS
      ${LMS_TAR} --create --format=gnu --sort=name --no-recursion --owner=root:0 --group=root:0
      --mode=u=rwX,go=rX --mtime=@${epoch} ${transform} --file=- --directory=${dir} --files-from=${list_file}
    COMMAND ${CMAKE_COMMAND} -E env --unset=GZIP ${LMS_GZIP} -9n
    OUTPUT_FILE ${archive}.new
    RESULTS_VARIABLE statuses ERROR_VARIABLE error)
  file(REMOVE ${list_file})
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "lms: cannot pack ${archive} (GNU tar and gzip are needed): ${error}")
  endif()
  file(RENAME ${archive}.new ${archive})
endfunction()
