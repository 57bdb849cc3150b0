# What the sources say of themselves: whether they are a git checkout of
# their own (LMS_GIT_CHECKOUT; not a tarball's, unpacked in some other
# repository: only then do the commits and the tracked files speak for
# them), and their time (LMS_SOURCE_DATE_EPOCH): the last commit's, else
# SOURCE_DATE_EPOCH when set, else the time stamp of the files as the source
# tarball packed them (each has the commit's). The archives carry that time,
# and the man page, the copyright and the DOS package's description its date
# (LMS_RELEASE_DATE, YYYY-MM-DD, and LMS_RELEASE_YEAR).
find_package(Git QUIET)
set(LMS_GIT_CHECKOUT FALSE)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
    if(top STREQUAL source)
      set(LMS_GIT_CHECKOUT TRUE)
    endif()
  endif()
endif()

# In a git checkout the commit's time holds, whatever SOURCE_DATE_EPOCH
# says (the release refuses one that differs).
set(LMS_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(LMS_GIT_CHECKOUT)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE LMS_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT LMS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt LMS_SOURCE_DATE_EPOCH "%s" UTC)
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
