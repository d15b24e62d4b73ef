#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only when missing), then
# configures and builds into build/ (or $LPJ2QDX_BUILD_DIR).
# Usage: scripts/bootstrap.sh [extra cmake -D options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${LPJ2QDX_BUILD_DIR:-$here/build}

# dpkg-dev and lintian: the Debian package's test makes and checks a package.
# chromium: the tests render the HTML report with it.
packages=(build-essential cmake ninja-build pkg-config libpugixml-dev libicu-dev
          libgtest-dev qt6-base-dev libgl-dev xvfb xauth xdotool dpkg-dev lintian chromium)

"$here/scripts/ensure-packages.sh" "${packages[@]}"
# The tests validate SARIF reports with SARIF's own tool.
"$here/scripts/ensure-sarif-multitool.sh" "$build_dir"

if [ ! -f "$build_dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$build_dir"
