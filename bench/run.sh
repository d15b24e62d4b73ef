#!/usr/bin/env bash
# Builds the optimised (build-release) and debug (build-debug) trees with the
# benchmark programs, then runs the benchmark (bench/run.py). Arguments go to
# run.py, e.g. --quick, --reps 7, --only reference,startup.
# Takes about 15 minutes on two cores; see docs/performance.md.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LPJ2QDX_JOBS:-2}
build() {  # directory, build type, benchmark programs ON/OFF
  cmake -S "$here" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$2" -DLPJ2QDX_GUI=OFF -DLPJ2QDX_TESTS=OFF \
    -DLPJ2QDX_BENCH="$3" >/dev/null
  cmake --build "$1" -j "$jobs" >/dev/null
}
build "$here/build-release" Release ON
build "$here/build-debug" Debug OFF  # only its lpj2qdxbuild, for the identity check
exec python3 "$here/bench/run.py" --build "$here/build-release" --debug-build "$here/build-debug" "$@"
