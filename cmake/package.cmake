# The Debian package and a tarball, built by CPack from the install rules:
#   cmake --workflow --preset package
set(CPACK_PACKAGE_NAME lms)
set(CPACK_PACKAGE_VENDOR "the lms authors")
set(CPACK_PACKAGE_CONTACT "the lms authors <lms@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulation of an LMS adaptive filter, with exact trace files")
set(CPACK_PACKAGE_DESCRIPTION
"This program simulates one fixed scenario of a least-mean-squares (LMS)
adaptive FIR filter: a 1000 Hz tone sampled at 8000 Hz is fed into a 22-tap
filter with zero initial weights and step size 0.01 for 40 samples, with
twice the cosine of the input's phase as the desired signal.
It writes the desired signal, the filter output and the error into three
trace files, DESIRED, Y_OUT and ERROR, in DOS text format: the same bytes on
every system. A gnuplot script that draws a run is included.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # lms_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends: computed by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnuplot)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/lms")

# What Debian expects beyond the install rules: a compressed man page, and
# the copyright file and changelog in the package's doc folder.
set(LMS_PACKAGE_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-layout.cmake.in
  ${PROJECT_BINARY_DIR}/debian-layout.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/debian-layout.cmake)

include(CPack)
