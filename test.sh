#!/usr/bin/env bash
# Set-up, then every test. Non-zero on any failure.
#   ./test.sh              the whole suite (build/ or $LPJ2QDX_BUILD_DIR)
#   ./test.sh --sanitize   the whole suite under AddressSanitizer and
#                          UndefinedBehaviorSanitizer (build-asan/), then the
#                          threaded tests under ThreadSanitizer (build-tsan/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}

if [ "${1:-}" != "--sanitize" ]; then
  [ $# -eq 0 ] || { echo "Usage: $0 [--sanitize]" >&2; exit 1; }
  "$here/scripts/bootstrap.sh"
  build=${LPJ2QDX_BUILD_DIR:-$here/build}
  ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
  exit 0
fi

# Every report fails the test that provoked it: the programs exit non-zero
# (ASan, TSan) or abort (UBSan, built with -fno-sanitize-recover).
supp=$here/tests/sanitizers
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"

start=$SECONDS
# The threaded tests: the event log, parallel conversions and the code page
# converters used from several threads. The desktop program's tests (label
# gui) stay out of this run: Qt's libraries are not built for ThreadSanitizer,
# and their own thread pool (text rendering) gives reports it cannot judge.
threaded='Thread|Concurrent|Parallel'

LPJ2QDX_BUILD_DIR=$here/build-asan "$here/scripts/bootstrap.sh" -DLPJ2QDX_SANITIZE=address
ctest --test-dir "$here/build-asan" --output-on-failure -j2 --timeout 1800
echo "ASan+UBSan: $((SECONDS - start)) s"

tsan_start=$SECONDS
LPJ2QDX_BUILD_DIR=$here/build-tsan "$here/scripts/bootstrap.sh" -DLPJ2QDX_SANITIZE=thread
ctest --test-dir "$here/build-tsan" --output-on-failure -j2 --timeout 1800 -R "$threaded"
echo "TSan: $((SECONDS - tsan_start)) s; sanitizers in all: $((SECONDS - start)) s"
