#!/usr/bin/env bash
# Installs what the project needs, builds the sanitized test configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWN_SANITIZE=ON
cmake --build build/test
jobs=$(nproc)
# Each window test starts a virtual display of its own (tests/support/own-display.sh).
ctest --test-dir build/test --output-on-failure -j "$jobs"
# A short run of every file reader's fuzz target (clang and libFuzzer, its own build folder).
bash tools/fuzz.sh
