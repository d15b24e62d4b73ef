#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts every file where the desktop,
# the shell and the Help menu look for it, and the installed programs run.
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
