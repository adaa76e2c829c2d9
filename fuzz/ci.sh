#!/usr/bin/env bash
# The fuzz step of the tests: the same inputs on every run, in bounded time.
# For each target: every file of fuzz/corpus/ once, then a fixed number of runs
# from a fixed seed, starting from those files in name order. New inputs go to
# a scratch folder only; a crash is kept as build-fuzz/ci-TARGET-crash-*.
#   fuzz/ci.sh [RUNS]     RUNS runs per target (default 300000)
# The mutations leave out values seen in comparisons (-use_cmp=0): those include
# addresses, which differ from process to process and would change the inputs.
set -euo pipefail
runs=${1:-300000}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/fuzz/build.sh")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

seeds=$(cd "$root/fuzz/corpus" && LC_ALL=C ls | sed "s|^|$root/fuzz/corpus/|" | paste -sd, -)
for target in fuzz_map_reader fuzz_map_reader_vs_simdjson; do
  echo "== $target: the committed corpus, then $runs runs from seed 1"
  program=$build/fuzz/$target
  "$program" -runs=0 "$root/fuzz/corpus" >"$scratch/replay.log" 2>&1 \
    || { tail -40 "$scratch/replay.log"; echo "FAILED: $target on the committed corpus"; exit 1; }
  mkdir -p "$scratch/$target"
  "$program" "$scratch/$target" -seed_inputs="$seeds" -seed=1 -runs="$runs" -reload=0 -use_cmp=0 \
    -dict="$root/fuzz/json.dict" -max_len=4096 -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$build/ci-$target-" -print_final_stats=1 2>"$scratch/fuzz.log" \
    || { tail -40 "$scratch/fuzz.log"; echo "FAILED: $target from seed 1"; exit 1; }
  grep -E "DONE|stat::new_units_added" "$scratch/fuzz.log"
done
