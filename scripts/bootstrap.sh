#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only when missing), then
# configures and builds into build/ (or $LPJ2QDX_BUILD_DIR).
# Usage: scripts/bootstrap.sh [extra cmake -D options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${LPJ2QDX_BUILD_DIR:-$here/build}

packages=(build-essential cmake ninja-build pkg-config libpugixml-dev libicu-dev
          libgtest-dev qt6-base-dev libgl-dev xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y -q "${missing[@]}"; then
    $sudo apt-get update -q
    $sudo apt-get install -y -q "${missing[@]}"
  fi
fi

if [ ! -f "$build_dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$here" -B "$build_dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$build_dir"
