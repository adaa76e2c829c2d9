#!/usr/bin/env bash
# Open-ended fuzzing by hand, from a random seed:
#   fuzz/run.sh [SECONDS] [TARGET...]
# runs each target (default: fuzz_map_reader and fuzz_map_reader_vs_simdjson)
# for SECONDS (default 30). New inputs go to build-fuzz/corpus-TARGET; a crash is
# kept as build-fuzz/TARGET-crash-*. Add every crash to fuzz/corpus/ with its fix:
# fuzz/ci.sh, the test step, runs every file there.
set -euo pipefail
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_map_reader fuzz_map_reader_vs_simdjson)
root=$(cd "$(dirname "$0")/.." && pwd)
build=$("$root/fuzz/build.sh")

for target in "${targets[@]}"; do
  echo "== $target for $seconds s"
  mkdir -p "$build/corpus-$target"
  "$build/fuzz/$target" "$build/corpus-$target" "$root/fuzz/corpus" \
    -dict="$root/fuzz/json.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/$target-"
done
