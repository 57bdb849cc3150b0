# The targets that make a release, in a native Linux build:
#   source_tarball   lms-VERSION.tar.gz in the build's folder: the sources, as
#                    cmake/source-tarball.cmake packs them
#   release          every platform's artifact, built afresh under
#                    BUILD/release-work, in LMS_RELEASE_DIR with SHA256SUMS, and the
#                    manifest its check reads, BUILD/manifest.sh
#                    (cmake/release.cmake)
# The release's settings: the maintainer (platforms/linux/build.cmake), and
# LMS_PRIMARY_SITE, where it is published, which the DOS package's
# description names: it has no default, and a release without it is refused.
set(LMS_PRIMARY_SITE "$ENV{LMS_PRIMARY_SITE}" CACHE STRING
  "Where the release is published (a URL), as the DOS package's LSM names it; the environment's LMS_PRIMARY_SITE by default")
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
# The release runs with a fixed PATH, so that its tools are the system's
# (an ld, c++, gzip or wasm-opt earlier on the builder's PATH is not seen),
# in the C locale and UTC, and without the variables through which a
# compiler, CMake, tar, gzip, zip or dpkg-deb would take options of the
# builder's: whoever makes it, it is the same bytes.
set(clean_environment PATH=/usr/bin:/bin LC_ALL=C TZ=UTC)
foreach(variable CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS ASMFLAGS LD_LIBRARY_PATH LD_PRELOAD
    CMAKE_TOOLCHAIN_FILE CMAKE_BUILD_TYPE CMAKE_GENERATOR CMAKE_INSTALL_MODE
    CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER CMAKE_PREFIX_PATH
    GZIP TAR_OPTIONS ZIP ZIPOPT DPKG_DEB_COMPRESSOR_TYPE DPKG_DEB_COMPRESSOR_LEVEL
    DEBFULLNAME DEBEMAIL LANG LANGUAGE)
  list(APPEND clean_environment --unset=${variable})
endforeach()
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -E env ${clean_environment}
    ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DRELEASE_DIR=${LMS_RELEASE_DIR}
    "-DGIT=${git}" -DCHANGED_TREE=${LMS_RELEASE_FROM_CHANGED_TREE}
    -DWORK=${PROJECT_BINARY_DIR}/release-work -DBUILD=${PROJECT_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
    -DEPOCH=${LMS_SOURCE_DATE_EPOCH} "-DMAINTAINER=${maintainer}"
    "-DPRIMARY_SITE=${LMS_PRIMARY_SITE}" -DRELEASE_DATE=${LMS_RELEASE_DATE}
    "-DGENERATOR=${CMAKE_GENERATOR}"
    -P ${PROJECT_SOURCE_DIR}/cmake/release.cmake
  COMMENT "Making the release in ${LMS_RELEASE_DIR}"
  VERBATIM)
