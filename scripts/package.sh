#!/usr/bin/env bash
# Builds a release tree in build-package/ and a .deb from it (CPack; the
# package's dependencies come from dpkg-shlibdeps), which must pass lintian
# without an error. Prints the package path.
# The package is reproducible: its times are SOURCE_DATE_EPOCH, by default
# the time of the last commit. LPJ2QDX_MAINTAINER="Name <address>" names the
# package's maintainer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/bootstrap.sh" >/dev/null
"$here/scripts/ensure-packages.sh" dpkg-dev lintian  # dpkg-shlibdeps, lintian
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null) ||
    SOURCE_DATE_EPOCH=$(stat -c %Y "$here/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
maintainer=()
if [ -n "${LPJ2QDX_MAINTAINER:-}" ]; then maintainer=("-DLPJ2QDX_MAINTAINER=$LPJ2QDX_MAINTAINER"); fi
build=$here/build-package
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPJ2QDX_TESTS=OFF "${maintainer[@]}" >/dev/null
cmake --build "$build"
rm -f "$build"/packages/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/*.deb)
lintian --fail-on error "$deb" >&2 || { echo "lintian finds errors in $deb" >&2; exit 1; }
echo "$deb"
