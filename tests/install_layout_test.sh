#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts every file where the desktop,
# the shell and the Help menu look for it, and the installed programs run.
# Only the three programs are installed, and the desktop program carries
# nothing of the screenshot tour.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/lpj2qdxbuild bin/qdxdump bin/lpj2qdx \
         "share/doc/lpj2qdx/lpj2qdx User Manual.htm" \
         share/man/man1/lpj2qdxbuild.1.gz share/man/man1/lpj2qdx.1.gz share/man/man1/qdxdump.1.gz \
         share/doc/lpj2qdx/changelog.gz share/doc/lpj2qdx/copyright \
         share/applications/lpj2qdx.desktop share/icons/hicolor/scalable/apps/lpj2qdx.svg \
         share/mime/packages/lpj2qdx.xml \
         share/bash-completion/completions/lpj2qdxbuild share/bash-completion/completions/qdxdump; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
# Manual pages and the changelog are compressed as Debian wants them, with
# gzip -9n: the header holds no file name (flags 0) and no time stamp, and
# says "maximum compression" (extra flags 2); the pages still read.
for f in share/man/man1/lpj2qdxbuild.1.gz share/man/man1/lpj2qdx.1.gz share/man/man1/qdxdump.1.gz \
         share/doc/lpj2qdx/changelog.gz; do
  header=$(od -An -tx1 -N10 "$prefix/$f" | tr -d ' \n')
  [ "$header" = 1f8b0800000000000203 ] || { echo "$f is not compressed with gzip -9n: $header"; exit 1; }
done
gzip -dc "$prefix/share/man/man1/lpj2qdxbuild.1.gz" | grep -q '^\.TH LPJ2QDXBUILD 1' ||
  { echo "lpj2qdxbuild.1.gz holds no manual page"; exit 1; }
changelog=$(gzip -dc "$prefix/share/doc/lpj2qdx/changelog.gz")
grep -q "^lpj2qdx ($("$prefix/bin/lpj2qdxbuild" --version | cut -d' ' -f2)) " <<<"$changelog" ||
  { echo "the changelog does not start with the program's version: $changelog"; exit 1; }
# Output is taken whole before it is searched: grep -q ends a pipe early.
usage=$("$prefix/bin/lpj2qdxbuild")
grep -q "^Usage: " <<<"$usage" || { echo "lpj2qdxbuild prints no usage line"; exit 1; }
for program in lpj2qdxbuild qdxdump lpj2qdx; do
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)
  grep -qx "$program [0-9.]*" <<<"$version" || { echo "$program --version failed"; exit 1; }
done
# Each completion script, loaded alone as bash-completion loads it, completes
# its program.
for program in lpj2qdxbuild qdxdump; do
  bash -c 'source "$1" && complete -p "$2"' _ "$prefix/share/bash-completion/completions/$program" "$program" \
    >/dev/null || { echo "the completion for $program is not registered"; exit 1; }
done
installed=$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')
[ "$installed" = "lpj2qdx lpj2qdxbuild qdxdump " ] || { echo "bin/ holds: $installed"; exit 1; }
if grep -aiq screenshot "$prefix/bin/lpj2qdx"; then
  echo "bin/lpj2qdx carries screenshot code"
  exit 1
fi
