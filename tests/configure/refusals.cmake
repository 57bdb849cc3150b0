# What the build refuses, each in one line naming what to do, with a
# non-zero status: an unknown system, an unknown Linux CPU, a build folder
# whose path has a ';', a missing program (with the Debian package that has
# it), and a release of a version that CHANGELOG.md has no section for,
# with a SOURCE_DATE_EPOCH other than the sources', or with nowhere to
# publish it (the environment's LMS_PRIMARY_SITE, as the release runs,
# holds), each of which leaves the release's folder as it was.
#   cmake -DSOURCE=... -DWORK=... -P refusals.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# expect_refusal(WHAT TEXT COMMAND...): COMMAND fails, and says TEXT.
function(expect_refusal what text)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # as one line: CMake wraps its messages
  string(FIND "${out}" "${text}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${what}: status ${status}, and not \"${text}\" in:\n${out}")
  endif()
endfunction()

# The lists the refusals give are the table's.
include(${SOURCE}/cmake/platforms.cmake)
string(REPLACE ";" ", " systems "${LMS_SYSTEMS}")
string(REPLACE ";" ", " cpus "${LMS_QEMU_CPUS}")

expect_refusal("an unknown system"
  "lms: LMS_SYSTEM is \"bogus\", not one of ${systems}"
  ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/bogus -DLMS_SYSTEM=bogus)

expect_refusal("an unknown CPU"
  "lms: LMS_CPU is \"vax\", not one of ${cpus}"
  ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/vax --toolchain ${SOURCE}/platforms/linux/toolchain.cmake -DLMS_CPU=vax)

expect_refusal("an unknown CPU without its toolchain"
  "lms: LMS_CPU is \"vax\", not one of ${cpus}"
  ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/vax-alone -DLMS_CPU=vax)

expect_refusal("a build folder whose path has a ';'"
  "lms: the path of the sources or of the build folder has a ';', which CMake cannot build in"
  ${CMAKE_COMMAND} -S ${SOURCE} "-B${WORK}/semi\;colon")

file(WRITE ${WORK}/missing.cmake "include([=[${SOURCE}/cmake/platforms.cmake]=])\nlms_require(lms-no-such-compiler g++-no-such-triple)\n")
expect_refusal("a missing program"
  "lms: lms-no-such-compiler is missing: apt-get install g++-no-such-triple"
  ${CMAKE_COMMAND} -P ${WORK}/missing.cmake)

file(MAKE_DIRECTORY ${WORK}/release)
file(WRITE ${WORK}/release/earlier "an earlier release")
# expect_refused_release(WHAT TEXT [VARIABLE=VALUE...]): a release of
# version 0.0.1, with those variables in its environment, is refused with
# TEXT, and leaves the release's folder as it was.
function(expect_refused_release what text)
  expect_refusal("${what}" "${text}" ${CMAKE_COMMAND} -E env ${ARGN}
    ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DRELEASE_DIR=${WORK}/release -DGIT= -DWORK=${WORK}/release-work -DBUILD=${WORK}
      -DVERSION=0.0.1 -DEPOCH=0 "-DMAINTAINER=A B <a@example.org>" "-DPRIMARY_SITE=${site}"
      -DGENERATOR=Ninja -P ${SOURCE}/cmake/release.cmake)
  if(NOT EXISTS ${WORK}/release/earlier OR EXISTS ${WORK}/release-work)
    message(FATAL_ERROR "${what}: the refused release touched ${WORK}/release or built in ${WORK}/release-work")
  endif()
endfunction()
set(site https://example.org/)
expect_refused_release("a version with no section in CHANGELOG.md"
  "lms: release: CHANGELOG.md has no section for version 0.0.1: write it first")
expect_refused_release("a SOURCE_DATE_EPOCH other than the sources' time"
  "lms: release: SOURCE_DATE_EPOCH is 86400, but the release's time is 0, its sources': unset it"
  SOURCE_DATE_EPOCH=86400)
# Where the release is published: the environment's LMS_PRIMARY_SITE, as
# the release runs, holds over a build folder configured without one; with
# neither, the release is refused.
set(site "")
expect_refused_release("a release that says nowhere where it is published"
  "lms: release: where is it published? Set LMS_PRIMARY_SITE (a URL)" --unset=LMS_PRIMARY_SITE)
expect_refused_release("LMS_PRIMARY_SITE in the environment as the release runs"
  "lms: release: CHANGELOG.md has no section for version 0.0.1" LMS_PRIMARY_SITE=https://example.org/lms/)
