#!/usr/bin/env bash
# Installs the SARIF Multitool (npm's @microsoft/sarif-multitool), which the
# tests use to validate the SARIF reports, into <build dir>/npm when it is
# not there yet; node and npm come from Debian when missing.
# Usage: scripts/ensure-sarif-multitool.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=$1/npm
version=5.7.0
[ -x "$prefix/node_modules/.bin/sarif-multitool" ] && exit 0
command -v npm >/dev/null || "$here/scripts/ensure-packages.sh" nodejs npm
mkdir -p "$prefix"
npm install --prefix "$prefix" --no-audit --no-fund --no-save "@microsoft/sarif-multitool@$version"
# The package's own install step makes the program executable; npm may skip it.
find "$prefix/node_modules/@microsoft" -name Sarif.Multitool -type f -exec chmod u+x {} +
