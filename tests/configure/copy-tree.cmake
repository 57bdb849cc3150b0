# lms_copy_tree(SOURCE TREE): a fresh copy of the tree at SOURCE in TREE,
# as git would check it out (the page's installed packages left behind).
# lms_commit_tree(TREE DAY): TREE made a git repository whose one commit
# holds all of it, made on DAY (YYYY-MM-DD) at noon UTC; later commits in
# the same script (lms_git_in) are dated so too.
# lms_git_in(DIR ARG...): git ARG... in DIR, as lms; stops where it fails.
find_program(GIT git REQUIRED)

function(lms_copy_tree source tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(part CMakeLists.txt CMakePresets.json CHANGELOG.md LICENSE README.md cmake docs platforms plot src tests web)
    file(COPY ${source}/${part} DESTINATION ${tree} PATTERN node_modules EXCLUDE)
  endforeach()
endfunction()

function(lms_git_in dir)
  execute_process(COMMAND ${GIT} -c user.name=lms -c user.email=lms@example.org -C ${dir} ${ARGN}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed in ${dir}: ${error}")
  endif()
endfunction()

function(lms_commit_tree tree day)
  set(ENV{GIT_AUTHOR_DATE} "${day}T12:00:00Z")
  set(ENV{GIT_COMMITTER_DATE} "${day}T12:00:00Z")
  lms_git_in(${tree} init -q)
  lms_git_in(${tree} add -A)
  lms_git_in(${tree} commit -q -m tree)
endfunction()
