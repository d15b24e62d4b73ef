#!/usr/bin/env bash
# Proves a .deb on a clean Debian 12 system: debootstraps a minimal bookworm
# into a folder (or reuses one), installs the package there with apt, which
# must pull in every dependency, and runs the three programs from the
# installed files only. Needs root and Debian's package archive, which it
# takes from this machine's apt sources (scripts/debian-mirror.sh).
# Usage: scripts/check-package.sh PACKAGE.deb [ROOT]
set -euo pipefail
deb=$(readlink -f "$1")
root=${2:-/var/tmp/lpj2qdx-clean-root}
here=$(cd "$(dirname "$0")/.." && pwd)

if [ ! -x "$root/usr/bin/apt-get" ]; then
  mirror=$("$here/scripts/debian-mirror.sh" bookworm)
  "$here/scripts/ensure-packages.sh" debootstrap
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
cleanup() { umount "$root/proc" 2>/dev/null || true; }
trap cleanup EXIT
mount -t proc proc "$root/proc" 2>/dev/null || true

cp "$deb" "$root/tmp/package.deb"
cp "$here/examples/demo.lpj" "$here/examples/demo.drc" "$root/tmp/"
chroot "$root" /bin/sh -ec '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q /tmp/package.deb >/dev/null
  cd /tmp
  lpj2qdxbuild -file:/tmp/demo.lpj -drc:/tmp/demo.drc -charset:utf8
  qdxdump /tmp/demo.qdx --verify
  test -f "/usr/share/doc/lpj2qdx/lpj2qdx User Manual.htm"
  test -f /usr/share/man/man1/lpj2qdxbuild.1.gz
  test -f /usr/share/doc/lpj2qdx/copyright
  test -f /usr/share/doc/lpj2qdx/changelog.gz
  test -f /usr/share/applications/lpj2qdx.desktop
  test -f /usr/share/bash-completion/completions/lpj2qdxbuild
  test -f /usr/share/bash-completion/completions/qdxdump
  ls /usr/lib/cmake/lpj2qdx/lpj2qdxConfig.cmake /usr/lib/*/cmake/lpj2qdx/lpj2qdxConfig.cmake 2>/dev/null | grep -q .
  lpj2qdxbuild --version
  qdxdump --version
  # --help and --version need no display.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM lpj2qdx --version
  # The desktop program starts and keeps running until stopped.
  set +e
  QT_QPA_PLATFORM=offscreen timeout 5 lpj2qdx /tmp/demo.lpj
  code=$?
  set -e
  [ "$code" -eq 124 ] || { echo "lpj2qdx ended with $code"; exit 1; }
  echo "lpj2qdx started"
'
echo "Package $(basename "$deb") works on a clean Debian 12."
