#!/usr/bin/env bash
# Screenshots of the desktop program's real windows under a virtual X server.
#   scripts/screenshots.sh OUTDIR [PROJECT]
# Runs the screenshot tour (build/tests/screenshots/lpj2qdx_screenshots, the
# desktop program's windows driven by a program of their own) on Xvfb: it
# converts PROJECT (default examples/demo.lpj) through the main window and
# saves PNGs of the main window's pages, the progress dialog, the log, the
# statistics, the File menu, the about box and the two windows' icons: in
# OUTDIR in a light palette at 100%, and the same in OUTDIR/dark (a dark
# palette), OUTDIR/scale2 (200%, QT_SCALE_FACTOR=2) and OUTDIR/dark-scale2.
# The windows remember their settings in a temporary folder, not the user's.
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

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# tour FOLDER PALETTE SCALE: one tour with a first start's settings. It
# takes its pictures and ends itself; the timeout only guards a hang.
tour() {
  mkdir -p "$config/$1"
  XDG_CONFIG_HOME="$config/$1" LPJ2QDX_SCREENSHOTS_PALETTE=$2 QT_SCALE_FACTOR=$3 QT_QPA_PLATFORM=xcb \
    timeout 120 xvfb-run -a -s "-screen 0 2048x1536x24" "$program" "$out/$1" "$project"
  ls -1 "$out/$1"*.png
}
tour "" light 1
tour dark/ dark 1
tour scale2/ light 2
tour dark-scale2/ dark 2
