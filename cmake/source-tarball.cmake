# Packs the sources into OUT, under lms-VERSION/, with GNU tar: in a git
# checkout (GIT) the tracked files as the work tree has them, elsewhere the
# tree less what is not a source (build output, a repository, what an editor
# leaves behind); every file with the time EPOCH, which a build of the
# unpacked tarball takes as the sources' time (cmake/sources.cmake), and
# which its file SOURCE_DATE_EPOCH also holds, for an unpacking that gives
# the files times of its own (tar -m).
#   cmake -DSOURCE=... -DGIT=... -DVERSION=... -DEPOCH=... -DOUT=... -P source-tarball.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/archives.cmake)
if(NOT GIT STREQUAL "")
  set(LMS_GIT ${GIT})
  include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
  lms_git(${SOURCE} tracked ls-files)
  if(NOT tracked_STATUS EQUAL 0)
    message(FATAL_ERROR "lms: git ls-files failed in ${SOURCE}: ${tracked_STATUS}")
  endif()
  string(REPLACE "\n" ";" names "${tracked}")
else()
  file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
  list(FILTER names EXCLUDE REGEX "^(build|build-[^/]*|\\.git|\\.cache|web/node_modules)/|^\\.git$|(^|/)(compile_commands|CMakeUserPresets)\\.json$|\\.swp$|~$|\\.orig$|\\.rej$")
endif()
set(stage ${OUT}.stage)
file(REMOVE_RECURSE ${stage})
lms_copy_files(names ${SOURCE} ${stage} "${names}")
file(WRITE ${stage}/SOURCE_DATE_EPOCH "${EPOCH}\n")
list(APPEND names SOURCE_DATE_EPOCH)
list(REMOVE_DUPLICATES names)
lms_pack_tarball(${OUT} ${stage} ${EPOCH} "${names}" PREFIX lms-${VERSION})
file(REMOVE_RECURSE ${stage})
