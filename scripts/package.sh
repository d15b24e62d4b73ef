#!/usr/bin/env bash
# Builds a release tree in build-package/ and a .deb from it (CPack; the
# package's dependencies come from dpkg-shlibdeps). Prints the package path.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/bootstrap.sh" >/dev/null
"$here/scripts/ensure-packages.sh" dpkg-dev  # dpkg-shlibdeps
build=$here/build-package
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLPJ2QDX_TESTS=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/packages/*.deb
