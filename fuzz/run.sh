#!/usr/bin/env bash
# Builds the map reader's fuzz target with clang in build-fuzz/ and runs it for
# a bounded time: fuzz/run.sh <seconds> (30 when not given).
# New inputs go to build-fuzz/fuzz-corpus; a crash is kept as build-fuzz/crash-*.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALVEN_FUZZ=ON -DTALVEN_TESTS=OFF -DTALVEN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_map_reader

mkdir -p "$build/fuzz-corpus"
"$build/fuzz/fuzz_map_reader" "$build/fuzz-corpus" "$root/fuzz/corpus" \
  -dict="$root/fuzz/json.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/"
