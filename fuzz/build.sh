#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALVEN_FUZZ=ON -DTALVEN_TESTS=OFF -DTALVEN_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_map_reader fuzz_map_reader_vs_simdjson >&2
echo "$build"
