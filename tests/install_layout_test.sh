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
         share/mime/packages/lpj2qdx.xml \
         share/bash-completion/completions/lpj2qdxbuild share/bash-completion/completions/qdxdump; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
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
