# How the release packs a Linux build (cmake/release.cmake calls it).

# The Debian package and the binary tarball of a Linux build, made by its
# package target (src/linux/package.cmake), which carries the release's
# time: the build was configured with it.
function(pack_linux name)
  lms_run(${CMAKE_COMMAND} --build ${WORK}/${name} --target package)
  file(COPY ${WORK}/${name}/lms_${VERSION}_${name}.deb
    ${WORK}/${name}/lms-${VERSION}-linux-${name}.tar.gz DESTINATION ${DIST})
endfunction()
