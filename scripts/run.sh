#!/usr/bin/env bash
# Builds the game and runs it; extra arguments go to the game (see README for its options).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/stonewright "$@"
