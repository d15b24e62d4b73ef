#!/usr/bin/env bash
# The Debian package made from a build tree passes lintian without an error
# (the tags it gives are printed), and packing the same tree twice, at
# different times but with the same SOURCE_DATE_EPOCH, gives the same bytes.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SOURCE_DATE_EPOCH=1797206400
pack() {  # Usage: pack FOLDER; prints the package's path
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$1" -D CPACK_OUTPUT_FILE_PREFIX="$1" >/dev/null
  ls "$1"/*.deb
}
first=$(pack "$out/first")
lintian --fail-on error --tag-display-limit 0 "$first" || { echo "lintian finds errors in the package"; exit 1; }
sleep 1  # a time taken from the clock would differ
second=$(pack "$out/second")
cmp "$first" "$second" || { echo "the same tree packed twice gives different packages"; exit 1; }
