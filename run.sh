#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it. Extra arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target TALVEN
exec ./build/TALVEN "$@"
