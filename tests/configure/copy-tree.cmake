# lms_copy_tree(SOURCE TREE): a fresh copy of the tree at SOURCE in TREE,
# as git would check it out (the page's installed packages left behind).
function(lms_copy_tree source tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(part CMakeLists.txt CMakePresets.json CHANGELOG.md LICENSE README.md cmake docs platforms plot src tests web)
    file(COPY ${source}/${part} DESTINATION ${tree} PATTERN node_modules EXCLUDE)
  endforeach()
endfunction()
