#!/usr/bin/env bash
# The installed CMake package, used by a project of someone else's: the
# first build writes the dictionary into its build tree, a second build does
# nothing, a changed project file is converted again, and the project's
# source tree stays as it was. With CHECK a placeholder error fails the build.
# Usage: tests/cmake_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -r "$here/downstream" "$work/src"
listing() { (cd "$work/src" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)

fail() { echo "FAILED: $*"; exit 1; }
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
[ -f "$work/build/app.qdx" ] || fail "the first build wrote no dictionary"
"$work/prefix/bin/qdxdump" --verify "$work/build/app.qdx" >/dev/null || fail "the dictionary does not verify"

# Build output is kept first: grep -q would end the pipe early.
cmake --build "$work/build" >"$work/second.log"
grep -q "no work to do" "$work/second.log" || fail "a second build did something"

stamp=$(stat -c %Y "$work/build/app.qdx")
sleep 1.1
touch "$work/src/app.lpj"
before=$(listing)
cmake --build "$work/build" >"$work/third.log"
grep -q "Building the dictionary" "$work/third.log" || fail "a changed project was not converted again"
[ "$(stat -c %Y "$work/build/app.qdx")" != "$stamp" ] || fail "the dictionary was not written again"
[ "$(listing)" = "$before" ] || fail "the source tree changed"

# CHECK: only when this lpj2qdxbuild checks translations.
"$work/prefix/bin/lpj2qdxbuild" --help >"$work/help.txt"
if grep -q -- "-check" "$work/help.txt"; then
  cmake -S "$work/src" -B "$work/build-check" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DWITH_CHECK=ON >/dev/null
  if cmake --build "$work/build-check" >"$work/check.log" 2>&1; then fail "a placeholder error did not fail the build"; fi
  grep -q "error: String.Unit1.SCount \[de_DE\]: placeholders differ" "$work/check.log" || fail "no finding in the build's output"
  [ ! -f "$work/build-check/broken.qdx" ] || fail "a dictionary that failed its checks is in place"
  [ -f "$work/build-check/app.qdx" ] || fail "the other dictionary was not built"
  # The reports are written all the same (for code scanning); nothing else stays.
  [ -f "$work/build-check/reports/broken.sarif" ] || fail "no SARIF report after a failed check"
  [ -f "$work/build-check/broken.json" ] || fail "no JSON report after a failed check"
  leftovers=$(find "$work/build-check" -name '*.checking' -o -name '.lpj2qdx-*')
  [ -z "$leftovers" ] || fail "intermediate files stayed behind: $leftovers"
  if cmake --build "$work/build-check" >/dev/null 2>&1; then fail "a second build passed a failed check"; fi

  # CHECK removed: the dictionary is built, and nothing of the checked runs stays.
  cmake -S "$work/src" -B "$work/build-check" -DWITH_CHECK=OFF -DWITH_DROP_BROKEN=ON -DWITH_MIN_TRANSLATED=50 \
    >"$work/configure.log"
  grep -q "app_dictionary: LPJ2QDX_OUTPUT=$work/build-check/app.qdx" "$work/configure.log" ||
    fail "LPJ2QDX_OUTPUT is not the dictionary's path"
  cmake --build "$work/build-check" >"$work/drop.log" 2>&1 || fail "-drop-broken did not pass the build: $(cat "$work/drop.log")"
  grep -q "warning: String.Unit1.SCount \[de_DE\]: dropped: placeholders differ" "$work/drop.log" ||
    fail "no dropped finding in the build's output"
  [ -f "$work/build-check/dropped/broken.qdx" ] || fail "the dictionary with the dropped translation was not built"
  [ -f "$work/build-check/share/app.qdx" ] || fail "the dictionary with a minimum share was not built"

  # A baseline that knows the finding passes the build.
  "$work/prefix/bin/lpj2qdxbuild" "-file:$work/src/broken.lpj" "-out:$work/base.qdx" -check "-report:$work/base.json" \
    2>/dev/null && fail "the baseline's run found no error"
  cmake -S "$work/src" -B "$work/build-check" -DWITH_DROP_BROKEN=OFF -DWITH_BASELINE="$work/base.json" >/dev/null
  cmake --build "$work/build-check" >"$work/known.log" 2>&1 || fail "a known finding failed the build: $(cat "$work/known.log")"
  grep -q "(1 known from the baseline)" "$work/known.log" || fail "the baseline's finding is not known"
  leftovers=$(find "$work/build-check" -name '*.checking' -o -name '.lpj2qdx-*')
  [ -z "$leftovers" ] || fail "intermediate files stayed behind: $leftovers"
else
  echo "lpj2qdxbuild has no -check: the CHECK case is skipped"
fi
[ "$(listing)" = "$before" ] || fail "the source tree changed"
echo "the CMake package works"
