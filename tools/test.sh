#!/usr/bin/env bash
# Installs what the project needs, builds the sanitized test configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Sources compile in batches (unity build), and with line tables only (-g1), which is all the
# sanitizers' reports need: together they cut the build's work by more than half. Any compiler
# warning fails the build.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWN_SANITIZE=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFWN_WERROR=ON
cmake --build build/test
# Each test program runs whole in one or more shards; a window suite's shard runs on a virtual
# display of its own (tests/support/own-display.sh).
rm -rf build/test/test-results
status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" || status=$?
# Every demo played to its end twice, the computer on both sides, by an optimised build of the
# headless player (tests/games).
cmake -S . -B build/games -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DFWN_BUILD_TESTS=OFF -DFWN_CHECK_HEADERS=OFF -DFWN_WHOLE_GAMES=ON
cmake --build build/games --target fwn_playturns game_home sample_maps
ctest --test-dir build/games --output-on-failure -j "$(nproc)" || status=$?
# A short run of every file reader's fuzz target (clang and libFuzzer, its own build folder).
if [ "$status" -eq 0 ]; then
  bash tools/fuzz.sh || status=$?
fi
bash tools/count-test-results.sh build/test/test-results
exit "$status"
