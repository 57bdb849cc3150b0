# What the sources say of themselves:
#   LMS_GIT_CHECKOUT       whether they are a git checkout of their own (not
#                          a tarball's, unpacked in some other repository):
#                          only then do the commits and the tracked files
#                          speak for them
#   LMS_GIT_REFUSAL        why git cannot speak for sources that have a .git
#                          (its own words: a clone owned by another user,
#                          say), else ""
#   LMS_SOURCE_DATE_EPOCH  their time: the last commit's; else
#                          SOURCE_DATE_EPOCH when set; else the time the
#                          source tarball carries (its file SOURCE_DATE_EPOCH,
#                          which outlives an unpacking that re-dates the
#                          files); else, last, CMakeLists.txt's file time
#   LMS_SOURCE_DATE_FROM   which of these it is: git, environment, tarball
#                          or files (a release refuses files)
# The archives carry that time, and the man page, the copyright and the DOS
# package's description its date (LMS_RELEASE_DATE, YYYY-MM-DD, and
# LMS_RELEASE_YEAR).
#
# git is asked with options of its own (cmake/git.cmake).
include_guard(GLOBAL)
find_package(Git QUIET)
set(LMS_GIT ${GIT_EXECUTABLE})
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)

set(LMS_GIT_CHECKOUT FALSE)
set(LMS_GIT_REFUSAL "")
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
  if(NOT GIT_FOUND)
    set(LMS_GIT_REFUSAL "the sources are a git checkout, and git is not installed (Debian: git)")
  else()
    lms_git(${PROJECT_SOURCE_DIR} top rev-parse --show-toplevel)
    if(NOT top_STATUS EQUAL 0)
      set(LMS_GIT_REFUSAL "${top_STATUS}")
    else()
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
      if(top STREQUAL source)
        set(LMS_GIT_CHECKOUT TRUE)
      endif()
    endif()
  endif()
endif()

# In a git checkout the commit's time holds, whatever SOURCE_DATE_EPOCH
# says (the release refuses one that differs).
set(LMS_SOURCE_DATE_EPOCH "")
if(LMS_GIT_CHECKOUT)
  lms_git(${PROJECT_SOURCE_DIR} LMS_SOURCE_DATE_EPOCH log -1 --format=%ct)
  if(LMS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(LMS_SOURCE_DATE_FROM git)
  elseif(NOT LMS_SOURCE_DATE_EPOCH_STATUS EQUAL 0)
    set(LMS_GIT_REFUSAL "${LMS_SOURCE_DATE_EPOCH_STATUS}")
  else()
    set(LMS_GIT_REFUSAL "git log gives \"${LMS_SOURCE_DATE_EPOCH}\" for the last commit's time, not a number")
  endif()
endif()
if(NOT LMS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  set(LMS_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(LMS_SOURCE_DATE_FROM environment)
endif()
if(NOT LMS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" AND EXISTS ${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH)
  file(STRINGS ${PROJECT_SOURCE_DIR}/SOURCE_DATE_EPOCH LMS_SOURCE_DATE_EPOCH LIMIT_COUNT 1 REGEX "^[0-9]+$")
  set(LMS_SOURCE_DATE_FROM tarball)
endif()
if(NOT LMS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt LMS_SOURCE_DATE_EPOCH "%s" UTC)
  set(LMS_SOURCE_DATE_FROM files)
endif()

# The date of that time, which string(TIMESTAMP) gives when
# SOURCE_DATE_EPOCH says it is now.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${LMS_SOURCE_DATE_EPOCH})
string(TIMESTAMP LMS_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP LMS_RELEASE_YEAR "%Y" UTC)
if(saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()
