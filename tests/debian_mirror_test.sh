#!/usr/bin/env bash
# scripts/debian-mirror.sh finds the archive for a release in apt sources of
# both formats, in apt's order, and skips what apt would not use for it.
set -euo pipefail
source "$(dirname "$0")/../scripts/debian-mirror.sh"
apt=$(mktemp -d)
trap 'rm -rf "$apt"' EXIT
failures=0

# Usage: check EXPECTED  (after writing the sources; "" when none is found)
check() {
  local got
  got=$(debian_mirror bookworm "$apt" 2>/dev/null) || got=
  if [[ $got != "$1" ]]; then
    echo "FAILED ($case): expected '$1', got '$got'"
    failures=$((failures + 1))
  fi
  rm -rf "$apt"/sources.list "$apt"/sources.list.d
  mkdir "$apt"/sources.list.d
}
mkdir "$apt"/sources.list.d

case="one-line, with options and a comment"
cat >"$apt"/sources.list <<'LIST'
# deb file:/srv/commented bookworm main
deb-src file:/srv/sources bookworm main
deb [ arch=amd64 signed-by=/k.gpg ] file:/srv/security bookworm-security main
deb [arch=amd64] file:/srv/debian bookworm main contrib  # the archive
LIST
check file:/srv/debian

case="deb822, a disabled stanza, a continued field, several suites and URIs"
cat >"$apt"/sources.list.d/debian.sources <<'SOURCES'
Types: deb
URIs: file:/srv/off
Suites: bookworm
Enabled: no

# the archive
Types: deb-src deb
URIs: file:/srv/first
  file:/srv/second
Suites: bookworm-updates
 bookworm
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES
check file:/srv/first

case="sources.list before sources.list.d, only .list and .sources files"
echo "deb file:/srv/vendor cloud-sdk-bookworm main" >"$apt"/sources.list
echo "deb file:/srv/disabled bookworm main" >"$apt"/sources.list.d/a.list.disabled
printf 'Types: deb\nURIs: file:/srv/b\nSuites: bookworm\n' >"$apt"/sources.list.d/b.sources
echo "deb file:/srv/c bookworm main" >"$apt"/sources.list.d/c.list
check file:/srv/b

case="no source for the release"
printf 'Types: deb\nURIs: file:/srv/trixie\nSuites: trixie\n' >"$apt"/sources.list.d/debian.sources
check ""

if ((failures)); then exit 1; fi
echo "debian-mirror: all cases passed"
