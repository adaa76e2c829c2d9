#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest:
# unit, headless scenario and end-to-end tests (under their own Xvfb), then the
# unit and scenario tests again in a sanitizer build, then the map reader's fuzz
# targets on the committed corpus and a fixed number of runs from a fixed seed
# (the same inputs every time; fuzz/run.sh fuzzes open-ended by hand).
#   ./test.sh          everything
#   ./test.sh --quick  the main build's tests only
set -euo pipefail
cd "$(dirname "$0")"
quick=0
[ "${1:-}" = "--quick" ] && quick=1

./setup.sh
jobs=$(nproc)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

echo "== tests"
(cd build && ctest --output-on-failure -j "$jobs")

if [ "$quick" = 1 ]; then exit 0; fi

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVEN_SANITIZE=ON -DTALVEN_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs" -LE e2e)

if [ -x fuzz/ci.sh ]; then
  echo "== fuzz (map reader: committed corpus, then fixed runs from a fixed seed)"
  fuzz/ci.sh
fi
