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
         share/man/man1/lpj2qdxbuild.1 share/man/man1/lpj2qdx.1 share/man/man1/qdxdump.1 \
         share/applications/lpj2qdx.desktop share/icons/hicolor/scalable/apps/lpj2qdx.svg \
         share/mime/packages/lpj2qdx.xml; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
"$prefix/bin/lpj2qdxbuild" | grep -q "^Usage: "
installed=$(cd "$prefix/bin" && ls | sort | tr '\n' ' ')
[ "$installed" = "lpj2qdx lpj2qdxbuild qdxdump " ] || { echo "bin/ holds: $installed"; exit 1; }
if grep -aiq screenshot "$prefix/bin/lpj2qdx"; then
  echo "bin/lpj2qdx carries screenshot code"
  exit 1
fi
