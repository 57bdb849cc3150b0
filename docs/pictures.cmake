# Makes the README's two pictures from those the build draws: docs/lms.webp
# from the plot target's lms.png, and docs/page.webp from the page test's
# screenshot in Chromium (page-above-footer.png: the page above its footer,
# whose module hash changes with every build). Each is lossless WebP, which
# keeps every pixel in about half the bytes of the smallest PNG. Its pixels
# are decoded again and compared with the original's, and a picture that
# differs is not written.
#   cmake --workflow --preset plot
#   cmake --workflow --preset web
#   cmake -DPLOT=build/program/traces/lms.png \
#     -DPAGE=build/web/tests/page-chromium/page-above-footer.png -P docs/pictures.cmake
# Needs cwebp and dwebp (Debian: webp) and pngtopnm (Debian: netpbm).
cmake_minimum_required(VERSION 3.25)
foreach(tool cwebp dwebp pngtopnm)
  find_program(${tool} ${tool})
  if(NOT ${tool})
    message(FATAL_ERROR "lms: pictures: ${tool} is missing: apt-get install webp netpbm")
  endif()
endforeach()
set(work ${CMAKE_CURRENT_LIST_DIR}/../build/pictures)
file(MAKE_DIRECTORY ${work})

# run(WHAT COMMAND...): runs COMMAND, and stops, naming WHAT, where it fails.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lms: pictures: ${what} failed: ${said}")
  endif()
endfunction()

foreach(picture "lms|${PLOT}" "page|${PAGE}")
  string(REPLACE "|" ";" picture "${picture}")
  list(GET picture 0 name)
  list(GET picture 1 original)
  if(NOT EXISTS "${original}")
    message(FATAL_ERROR "lms: pictures: no ${original} (see this script's first lines for what draws it)")
  endif()
  run("cwebp of ${original}" ${cwebp} -quiet -lossless -z 9 -metadata none "${original}" -o ${work}/${name}.webp)
  run("pngtopnm of ${original}" ${pngtopnm} "${original}" OUTPUT_FILE ${work}/${name}.original.ppm)
  run("dwebp of ${name}.webp" ${dwebp} -quiet -ppm ${work}/${name}.webp -o ${work}/${name}.decoded.ppm)
  file(SHA256 ${work}/${name}.original.ppm original_pixels)
  file(SHA256 ${work}/${name}.decoded.ppm decoded_pixels)
  if(NOT original_pixels STREQUAL decoded_pixels)
    message(FATAL_ERROR "lms: pictures: ${name}.webp's pixels are not those of ${original}")
  endif()
  file(COPY_FILE ${work}/${name}.webp ${CMAKE_CURRENT_LIST_DIR}/${name}.webp)
  file(SIZE ${CMAKE_CURRENT_LIST_DIR}/${name}.webp bytes)
  message(STATUS "docs/${name}.webp: ${bytes} bytes, the pixels of ${original}")
endforeach()
