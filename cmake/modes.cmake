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

# lms_pack_tarball(ARCHIVE DIR NAMES): packs the NAMES under DIR (paths
# relative to it, in sorted order) into the gzipped tar ARCHIVE, owned by
# root:root, with the time stamp SOURCE_DATE_EPOCH and the modes they have.
# Only the named entries are packed: a folder that is not named gets no
# entry, so unpacking into an existing prefix leaves its folders alone.
# Needs GNU tar and gzip.
function(lms_pack_tarball archive dir names)
  find_program(LMS_TAR NAMES gtar tar REQUIRED)
  find_program(LMS_GZIP gzip REQUIRED)
  set(list_file ${archive}.names)
  list(SORT names)
  string(REPLACE ";" "\n" lines "${names}")
  file(WRITE ${list_file} "${lines}\n")
  execute_process(
    COMMAND ${LMS_TAR} --create --format=gnu --no-recursion --owner=root:0 --group=root:0
      --mtime=@$ENV{SOURCE_DATE_EPOCH} --file=- --directory=${dir} --files-from=${list_file}
    COMMAND ${LMS_GZIP} -9n
    OUTPUT_FILE ${archive}.new
    RESULTS_VARIABLE statuses ERROR_VARIABLE error)
  file(REMOVE ${list_file})
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "cannot pack ${archive} (GNU tar and gzip are needed): ${error}")
  endif()
  file(RENAME ${archive}.new ${archive})
endfunction()
