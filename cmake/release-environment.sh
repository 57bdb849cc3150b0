#!/bin/sh
# Runs its arguments in the release's own environment: none of the
# builder's variables but HOME (npm's cache), TMPDIR, LMS_PRIMARY_SITE and
# SOURCE_DATE_EPOCH (which the release refuses where it is not its own),
# with a fixed PATH (the system's tools, not an ld, c++, gzip or wasm-opt
# earlier on the builder's), in the C locale and UTC. Whoever makes the
# release, no variable of theirs (a compiler's, CMake's, the linker's,
# git's, tar's, gzip's, zip's or dpkg's) reaches a byte of it.
#   sh cmake/release-environment.sh COMMAND...
exec env -i PATH=/usr/bin:/bin LC_ALL=C TZ=UTC HOME="${HOME:-/nonexistent}" \
  ${TMPDIR:+"TMPDIR=$TMPDIR"} ${LMS_PRIMARY_SITE+"LMS_PRIMARY_SITE=$LMS_PRIMARY_SITE"} \
  ${SOURCE_DATE_EPOCH+"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"} "$@"
