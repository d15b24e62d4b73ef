#!/usr/bin/env bash
# Screenshots of the desktop program's real windows under a virtual X server.
#   scripts/screenshots.sh OUTDIR [PROJECT]
# Runs the screenshot tour (build/tests/screenshots/lpj2qdx_screenshots, the
# desktop program's windows driven by a program of their own) on Xvfb: it
# converts PROJECT (default examples/demo.lpj) through the main window and
# saves PNGs of the main window's pages, the progress dialog, the log, the
# about box and the two windows' icons in OUTDIR.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: $0 OUTDIR [PROJECT]" >&2
  exit 1
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
project=$(realpath "${2:-$here/examples/demo.lpj}")
program=${LPJ2QDX_BUILD_DIR:-$here/build}/tests/screenshots/lpj2qdx_screenshots
[ -x "$program" ] || { echo "$program is not built (scripts/bootstrap.sh builds it with the tests)" >&2; exit 1; }
[ -f "$project" ] || { echo "$project not found" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

# The tour takes its pictures and ends itself; the timeout only guards a hang.
QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$out" "$project"
ls -1 "$out"/*.png
