#!/usr/bin/env bash
# Set-up, then every test. Non-zero on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/bootstrap.sh"
build=${LPJ2QDX_BUILD_DIR:-$here/build}
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
