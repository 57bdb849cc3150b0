# How the release packs a Linux build (cmake/release.cmake calls it).

# The Debian package and the binary tarball of a Linux build. (Its time
# stamps are the release's: the build was configured with them.)
function(pack_linux name)
  run(${CMAKE_COMMAND} -E chdir ${WORK}/${name} cpack)  # its generators: DEB and TGZ
  file(COPY ${WORK}/${name}/lms_${VERSION}_${name}.deb
    ${WORK}/${name}/lms-${VERSION}-linux-${name}.tar.gz DESTINATION ${DIST})
endfunction()
