# The install and the uninstall target, into prefixes of the test's own:
# - a prefix that is there already, with empty bin/ and share/man/ and a
#   file of another program's in bin/: after the uninstall it is as it was,
#   folder for folder;
# - a prefix that is not there: the uninstall takes away every folder the
#   install made, the prefix and its new parent included.
#   cmake -DBUILD=... -DWORK=... -P uninstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
# tree(RESULT DIR): every path under DIR, DIR included, sorted.
function(tree result dir)
  file(GLOB_RECURSE paths LIST_DIRECTORIES true "${dir}/*")
  list(APPEND paths "${dir}")
  list(SORT paths)
  set(${result} "${paths}" PARENT_SCOPE)
endfunction()
# install_and_remove(PREFIX): installs the build into PREFIX, checks that
# the program is there, and runs the uninstall target.
function(install_and_remove prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT EXISTS ${prefix}/bin/lms)
    message(FATAL_ERROR "cmake --install into ${prefix}: status ${status}: ${said}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target uninstall
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the uninstall target: status ${status}: ${said}")
  endif()
endfunction()

set(prefix ${WORK}/there)
file(MAKE_DIRECTORY ${prefix}/bin ${prefix}/share/man)
file(WRITE ${prefix}/bin/other "another program's")
tree(before ${prefix})
install_and_remove(${prefix})
tree(after ${prefix})
if(NOT after STREQUAL before)
  message(FATAL_ERROR "the uninstall left a prefix that was there otherwise than it was:\n"
    "before: ${before}\nafter: ${after}")
endif()

install_and_remove(${WORK}/new/prefix)
if(EXISTS ${WORK}/new)
  tree(left ${WORK}/new)
  message(FATAL_ERROR "the uninstall left folders that the install made: ${left}")
endif()
