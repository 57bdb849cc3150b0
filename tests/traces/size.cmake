# Fails when FILE is larger than LIMIT bytes, the fact LMS_SIZE_LIMIT of
# the system's FACTS, and names the fact to move where the growth is meant.
#   cmake -DFILE=... -DLIMIT=... -DFACTS=platforms/SYSTEM/facts.cmake -P size.cmake
file(SIZE ${FILE} size)
if(size GREATER LIMIT)
  get_filename_component(name ${FILE} NAME)
  message(FATAL_ERROR "${name} is ${size} bytes, more than LMS_SIZE_LIMIT (${LIMIT}) in ${FACTS}: "
    "make it smaller, or, where the growth is meant, set LMS_SIZE_LIMIT to ${size} there")
endif()
message(STATUS "${FILE} is ${size} bytes, at most ${LIMIT}")
