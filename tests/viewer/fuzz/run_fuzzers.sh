#!/usr/bin/env bash
# Builds the viewer's fuzz targets with clang and runs each for a fixed number of inputs on the seed corpus
# that the seed program writes. Usage: run_fuzzers.sh WORK_DIR SEED_PROGRAM [RUNS]
# RUNS applies to the exchange-file reader; the document target, which also lays its document out, runs a
# quarter of them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
seeds=$2
runs=${3:-${VIEWER_FUZZ_RUNS:-20000}}

cmake -S "$here" -B "$work/build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build" -j"$(nproc)" >/dev/null

rm -rf "$work/seeds" "$work/corpus" "$work/artifacts"
"$seeds" "$work/seeds"
mkdir -p "$work/artifacts"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
for target in kxd_reader rvf_document; do
  mkdir -p "$work/corpus/$target"
  count=$runs
  [ "$target" = rvf_document ] && count=$((runs / 4))
  echo "== fuzz_$target: $count inputs"
  log="$work/fuzz_$target.log"
  status=0
  "$work/build/fuzz_$target" -runs="$count" -seed=1 -max_len=16384 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$target-" "$work/corpus/$target" "$work/seeds/$target" >"$log" 2>&1 ||
    status=$?
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ] || compgen -G "$work/artifacts/$target-*" >/dev/null; then
    tail -n 60 "$log" >&2
    echo "fuzz_$target failed; inputs in $work/artifacts" >&2
    exit 1
  fi
done
