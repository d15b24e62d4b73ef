#!/usr/bin/env bash
# Set-up, then every test. Non-zero on any failure.
#   ./test.sh              the whole suite (build/ or $LPJ2QDX_BUILD_DIR), then the
#                          unit and desktop tests once more in shuffled order
#                          (the seed is printed; LPJ2QDX_TEST_SEED=N repeats it)
#   ./test.sh --sanitize   the whole suite under AddressSanitizer and
#                          UndefinedBehaviorSanitizer (build-asan/), then the
#                          threaded tests under ThreadSanitizer (build-tsan/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
# CI builds with warnings as errors.
werror=()
if [ "${CI:-}" = true ]; then werror=(-DLPJ2QDX_WERROR=ON); fi

if [ "${1:-}" != "--sanitize" ]; then
  [ $# -eq 0 ] || { echo "Usage: $0 [--sanitize]" >&2; exit 1; }
  "$here/scripts/bootstrap.sh" "${werror[@]}"
  build=${LPJ2QDX_BUILD_DIR:-$here/build}
  ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
  # No test may depend on another having run before it.
  seed=${LPJ2QDX_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
  echo "Shuffled run, seed $seed (to repeat it: LPJ2QDX_TEST_SEED=$seed ./test.sh)"
  shuffle=(--gtest_shuffle "--gtest_random_seed=$seed" --gtest_brief=1)
  LPJ2QDX_ANSI_CODEPAGE=1252 "$build/tests/unit_tests" "${shuffle[@]}"
  if [ -x "$build/tests/gui_tests" ]; then "$build/tests/gui_tests" "${shuffle[@]}"; fi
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

LPJ2QDX_BUILD_DIR=$here/build-asan "$here/scripts/bootstrap.sh" -DLPJ2QDX_SANITIZE=address "${werror[@]}"
ctest --test-dir "$here/build-asan" --output-on-failure -j2 --timeout 1800
echo "ASan+UBSan: $((SECONDS - start)) s"

tsan_start=$SECONDS
LPJ2QDX_BUILD_DIR=$here/build-tsan "$here/scripts/bootstrap.sh" -DLPJ2QDX_SANITIZE=thread "${werror[@]}"
ctest --test-dir "$here/build-tsan" --output-on-failure -j2 --timeout 1800 -R "$threaded"
echo "TSan: $((SECONDS - tsan_start)) s; sanitizers in all: $((SECONDS - start)) s"
