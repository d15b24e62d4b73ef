#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/.
#   scripts/fuzz.sh TARGET|all SECONDS
#   scripts/fuzz.sh --check TARGET|all SECONDS
# TARGET is project, differential, drc, dictionary, diff, text, check or json; "all" runs each of them
# for SECONDS, one after the other. The fuzzers are built with clang into
# build-fuzz/ (or $LPJ2QDX_FUZZ_BUILD_DIR). The corpus grows in
# build-fuzz/corpus/TARGET (seeded from fuzz/seeds, tests/fixtures and
# examples/); inputs that fail land in build-fuzz/artifacts/TARGET, one file
# each: copy them to tests/fixtures/fuzz/TARGET/ (named after the fault) so
# the unit tests replay them, and fix the fault.
#
# A run is cut into chunks of $LPJ2QDX_FUZZ_CHUNK seconds (default 300):
# every conversion adds to the process's event log, which only grows, so a
# fresh process per chunk keeps the memory flat. A chunk that ends with a
# failure is followed by the next, so one run can find several faults.
# Runs at nice 10 and on one core per target.
#
# --check is the run CI makes: each target starts from a fresh copy of the
# kept corpus (fuzz/corpus/TARGET), the seeds and the inputs that once
# failed (tests/fixtures/fuzz/TARGET), runs for SECONDS in one chunk, and
# the script exits non-zero when any target found a failing input (kept in
# build-fuzz/artifacts-check/TARGET). Nothing in the source tree changes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${LPJ2QDX_FUZZ_BUILD_DIR:-$here/build-fuzz}
chunk=${LPJ2QDX_FUZZ_CHUNK:-300}
targets=(project differential drc dictionary diff text check json)

usage() { echo "Usage: $0 [--check] project|differential|drc|dictionary|diff|text|check|json|all SECONDS" >&2; exit 1; }
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
[ $# -eq 2 ] || usage
case "$1" in all) run=("${targets[@]}") ;; project|differential|drc|dictionary|diff|text|check|json) run=("$1") ;; *) usage ;; esac
[[ "$2" =~ ^[0-9]+$ ]] || usage
seconds=$2
if $check; then chunk=$seconds; fi

# clang with its libFuzzer runtime, and the libraries (Debian packages, only
# when missing, as scripts/bootstrap.sh installs them).
packages=(clang libclang-rt-dev cmake ninja-build pkg-config libpugixml-dev libicu-dev)
"$here/scripts/ensure-packages.sh" "${packages[@]}"
if ! clang++ -fsanitize=fuzzer -x c++ - -o /dev/null <<<'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' 2>/dev/null; then
  echo "clang++ cannot link libFuzzer (-fsanitize=fuzzer)" >&2
  exit 1
fi
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DLPJ2QDX_FUZZ=ON -DLPJ2QDX_GUI=OFF -DLPJ2QDX_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
nice -n 10 cmake --build "$build" -j 2 --target fuzz_project fuzz_differential fuzz_drc fuzz_dictionary fuzz_diff fuzz_text fuzz_check fuzz_json \
  lpj2qdxbuild

# Seeds. Project inputs start with the options byte (fuzz/targets.h).
seed() {
  local target=$1 corpus=$2
  mkdir -p "$corpus"
  # The kept corpus and every input that once failed; the differential
  # target reads the project target's inputs too.
  local kept=("$target")
  [ "$target" = differential ] && kept+=(project)
  for k in "${kept[@]}"; do
    for f in "$here/fuzz/corpus/$k"/* "$here/tests/fixtures/fuzz/$k"/*; do
      [ -f "$f" ] && cp "$f" "$corpus/kept-$k-$(basename "$f")"
    done
  done
  case $target in
    project|differential)
      for f in "$here"/fuzz/seeds/project/* "$here"/tests/fixtures/*.lpj "$here"/examples/*.lpj "$here"/tests/fixtures/bad/*.lpj; do
        [ -f "$f" ] || continue
        for o in 00 0d 0e 1c 1f; do
          { printf "\\x$o"; cat "$f"; } >"$corpus/seed-$o-$(basename "$f")"
        done
      done ;;
    drc)
      for f in "$here"/fuzz/seeds/drc/* "$here"/examples/*.drc "$here"/tests/fixtures/drc/*.drc "$here"/tests/fixtures/bad/*.drc; do
        [ -f "$f" ] && cp "$f" "$corpus/seed-$(basename "$(dirname "$f")")-$(basename "$f")"
      done ;;
    text|check|json)
      cp "$here"/fuzz/seeds/"$target"/* "$corpus"/ ;;
    dictionary|diff)
      local work
      work=$(mktemp -d)
      for f in "$here"/fuzz/seeds/project/memo_and_resources.lpj "$here"/tests/fixtures/minimal.lpj "$here"/examples/demo.lpj; do
        for c in unicode codepage utf8; do
          for flat in "" -flat; do
            cp "$f" "$work/p.lpj"
            if TMPDIR=$work "$build/src/lpj2qdxbuild" "-file:$work/p.lpj" "-charset:$c" $flat -preprocess >/dev/null 2>&1; then
              cp "$work/p.qdx" "$work/seed-$(basename "$f" .lpj)-$c$flat.qdx"
            fi
          done
        done
      done
      if [ "$target" = dictionary ]; then
        cp "$work"/seed-*.qdx "$corpus"/
      else
        # Pairs of dictionaries: an options byte, the old one's length
        # (two bytes, little-endian), the old one, the new one.
        local old new n
        for old in "$work"/seed-*.qdx; do
          for new in "$work"/seed-*.qdx; do
            n=$(stat -c %s "$old")
            { printf "\\x$(printf %02x $((n % 2)))\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8 & 255)))"
              cat "$old" "$new"; } >"$corpus/$(basename "$old" .qdx)+$(basename "$new" .qdx)"
          done
        done
      fi
      rm -rf "$work" ;;
  esac
}

max_len() { case $1 in project|differential|diff) echo 65536 ;; dictionary) echo 32768 ;; drc) echo 16384 ;; text|check) echo 4096 ;; json) echo 65536 ;; esac; }

failed=()
for target in "${run[@]}"; do
  if $check; then
    corpus=$(mktemp -d)
    artifacts=$build/artifacts-check/$target
    rm -rf "$artifacts"
    log=$build/fuzz-check-$target.log
    : >"$log"
  else
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    log=$build/fuzz-$target.log
  fi
  seed "$target" "$corpus"
  mkdir -p "$artifacts"
  dict=()
  [ -f "$here/fuzz/$target.dict" ] && dict=(-dict="$here/fuzz/$target.dict")
  slow=()
  # The differential target converts each input six times (three runs, both
  # ways): only an input slower than a minute is reported as slow.
  [ "$target" = differential ] && dict=(-dict="$here/fuzz/project.dict") && slow=(-report_slow_units=60)
  echo "== fuzzing $target for $seconds s (log: $log)"
  end=$((SECONDS + seconds))
  while ((SECONDS < end)); do
    left=$((end - SECONDS)); ((left > chunk)) && left=$chunk
    # A failing chunk is not the end of the run: its input is in $artifacts.
    nice -n 10 "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" "${slow[@]}" \
      -max_total_time="$left" -max_len="$(max_len "$target")" -timeout=20 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$artifacts/" >>"$log" 2>&1 || true
  done
  # A slow input (libFuzzer's slow-unit-*) is kept and named, but is no
  # failure: on a busy machine any input may take a while. A time-out is.
  found=$(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  slow_units=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  if ((slow_units > 0)); then echo "== $target: $slow_units slow inputs (not failures) in $artifacts"; fi
  # Executions add up over the chunks; coverage is the last chunk's.
  execs=$(awk '/^stat::number_of_executed_units/ {n += $2} END {print n + 0}' "$log")
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  echo "== $target: $(find "$corpus" -type f | wc -l) inputs in the corpus, $found failing inputs in $artifacts; $execs executions, $cov"
  if ((found > 0)); then
    failed+=("$target")
    grep -E '^(==[0-9]+==ERROR|SUMMARY|==lpj2qdx-fuzz==)' "$log" | head -20 >&2 || true
  fi
  if $check; then rm -rf "$corpus"; fi
done
if ((${#failed[@]})); then
  echo "Fuzzing found failing inputs in: ${failed[*]}" >&2
  exit 1
fi
