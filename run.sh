#!/usr/bin/env bash
# Set-up, then the converter.
#   ./run.sh                      convert examples/demo.lpj and show the dictionary
#   ./run.sh gui [PROJECT]        start the desktop program
#   ./run.sh ARGUMENTS...         run lpj2qdxbuild with these arguments
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/bootstrap.sh" >&2
bin=${LPJ2QDX_BUILD_DIR:-$here/build}/src

if [ $# -eq 0 ]; then
  out="$here/examples/demo.qdx"
  "$bin/lpj2qdxbuild" "-file:$here/examples/demo.lpj" "-drc:$here/examples/demo.drc" -preprocess
  echo "Dictionary written to $out ($(stat -c %s "$out") bytes)."
  "$bin/qdxdump" "$out"
elif [ "$1" = gui ]; then
  shift
  exec "$bin/gui/lpj2qdx" "$@"
else
  exec "$bin/lpj2qdxbuild" "$@"
fi
