# The targets that make a release, in a native Linux build:
#   source_tarball   lms-VERSION.tar.gz in the build's folder: the sources, as
#                    cmake/source-tarball.cmake packs them
#   release          every platform's artifact, built afresh under
#                    BUILD/release-work, in LMS_RELEASE_DIR with SHA256SUMS, and the
#                    manifest its check reads, BUILD/manifest.sh
#                    (cmake/release.cmake)
# A build that cannot make a release (for another system, say) has a release
# target that says why, in one line (lms_refused_release).
# lms_refused_release(TEXT...): a release target that fails, saying
# "lms: release: TEXT" on standard error.
function(lms_refused_release)
  string(CONCAT text ${ARGN})
  add_custom_target(release
    COMMAND sh -c "printf '%s\\n' \"$1\" >&2; exit 1" lms "lms: release: ${text}"
    VERBATIM)
endfunction()
if(NOT LMS_SYSTEM STREQUAL "linux" OR CMAKE_CROSSCOMPILING)
  lms_refused_release("this build is for ${LMS_SYSTEM} on ${CMAKE_SYSTEM_PROCESSOR}, by the toolchain file "
    "${CMAKE_TOOLCHAIN_FILE}, and a release is made by a native Linux build: configure a fresh build "
    "folder without one (and without CMAKE_TOOLCHAIN_FILE in the environment)")
  return()
endif()

# The release's settings: the maintainer (platforms/linux/build.cmake), and
# LMS_PRIMARY_SITE, where it is published, which the DOS package's
# description names: it has no default, and a release without it is
# refused. The environment's LMS_PRIMARY_SITE, when the release runs, holds
# over this.
set(LMS_PRIMARY_SITE "$ENV{LMS_PRIMARY_SITE}" CACHE STRING
  "Where the release is published (a URL), as the DOS package's LSM names it; LMS_PRIMARY_SITE in the environment as the release runs holds over this")
option(LMS_RELEASE_FROM_CHANGED_TREE
  "Let the release target release a git checkout with uncommitted changes (it warns)" OFF)
set(git "")
if(LMS_GIT_CHECKOUT)
  set(git "${GIT_EXECUTABLE}")
endif()

add_custom_target(source_tarball
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} "-DGIT=${git}" -DVERSION=${PROJECT_VERSION}
    -DEPOCH=${LMS_SOURCE_DATE_EPOCH} -DOUT=${PROJECT_BINARY_DIR}/lms-${PROJECT_VERSION}.tar.gz
    -P ${PROJECT_SOURCE_DIR}/cmake/source-tarball.cmake
  COMMENT "Packing lms-${PROJECT_VERSION}.tar.gz"
  VERBATIM)

set(maintainer "")
if(LMS_PACKAGE_MAINTAINER_KNOWN)
  set(maintainer "${LMS_PACKAGE_MAINTAINER}")
endif()
# The release runs in an environment of its own
# (cmake/release-environment.sh). LMS_PRIMARY_SITE from the environment,
# when it is set as the release runs, holds over the cache's.
# A multi-config generator, whose build types the release does not choose,
# is refused as the target runs, in one line.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(multi_config)
  lms_refused_release("the generator \"${CMAKE_GENERATOR}\" builds several configurations, and the "
    "release builds its own: configure a fresh build folder with a single-config one (-G Ninja, or unset CMAKE_GENERATOR)")
else()
  add_custom_target(release
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/release-environment.sh
      ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DRELEASE_DIR=${LMS_RELEASE_DIR}
      "-DGIT=${git}" "-DGIT_REFUSAL=${LMS_GIT_REFUSAL}" -DDATE_FROM=${LMS_SOURCE_DATE_FROM}
      -DCHANGED_TREE=${LMS_RELEASE_FROM_CHANGED_TREE}
      -DWORK=${PROJECT_BINARY_DIR}/release-work -DBUILD=${PROJECT_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
      -DEPOCH=${LMS_SOURCE_DATE_EPOCH} "-DMAINTAINER=${maintainer}"
      "-DPRIMARY_SITE=${LMS_PRIMARY_SITE}" -DRELEASE_DATE=${LMS_RELEASE_DATE}
      "-DGENERATOR=${CMAKE_GENERATOR}"
      -P ${PROJECT_SOURCE_DIR}/cmake/release.cmake
    COMMENT "Making the release in ${LMS_RELEASE_DIR}"
    VERBATIM)
endif()
