#!/usr/bin/env bash
# Checks the format, then builds and runs every test: the full build with its CTest suite, a Release
# build of the product and the benchmarks, the logic and the headless screens under AddressSanitizer
# and UBSan, and every fuzz
# target for SW_FUZZ_SECONDS (default 60) seconds. Warnings are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

echo "== format"
bash scripts/check-format.sh

echo "== layering and names"
bash scripts/check-layering.sh
bash scripts/check-sound-names.sh

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSW_WERROR=ON -DSW_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== clang-tidy against its baseline"
bash scripts/check-tidy.sh

echo "== release build of the product and the benchmarks"
# The art is the same whatever the build type: the first build's tree serves the benchmarks.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSW_WERROR=ON -DSW_TESTS=OFF \
  -DSW_ASSETS_FROM="$PWD/build/assets" >/dev/null
cmake --build build-release -j "$jobs"

echo "== sanitizer build of the logic and the headless screens"
# The screens draw with the art the first build generated. The tests that start the executable or a
# real window stay out: SDL's video and audio libraries keep allocations to the end of a process.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSW_SANITIZE=ON -DSW_BENCH=OFF \
  -DSW_ASSETS_FROM="$PWD/build/assets" -DSW_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900 \
  -L 'logic|screen|tutorial|overlays|menukit|frontend'

echo "== fuzz targets"
bash scripts/fuzz.sh "${SW_FUZZ_SECONDS:-60}"
