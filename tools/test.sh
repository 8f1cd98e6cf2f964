#!/usr/bin/env bash
# Installs what the project needs, builds the sanitized test configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# The test programs' sources compile in batches (unity build), and all with line tables only
# (-g1), which is all the sanitizers' reports need: together they cut the build's work by more
# than half. The product's libraries compile one by one, their own include check. clang compiles
# the sanitized test sources in about half the time gcc takes, and lld links the large test
# programs in a fraction of the default linker's. Any compiler warning fails the build; so does a
# source or header that does not compile alone (cmake/IncludeCheck.cmake).
cmake -S . -B build/test -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DFWN_SANITIZE=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFWN_WERROR=ON -DFWN_CHECK_INCLUDES=ON \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
cmake --build build/test
# Each test program runs whole in one or more shards; a window suite's shard runs on a virtual
# display of its own (tests/support/own-display.sh). Window shards spend much of their time
# waiting for their display and timers, so twice as many shards run as there are cores.
rm -rf build/test/test-results
status=0
ctest --test-dir build/test --output-on-failure -j "$((2 * $(nproc)))" || status=$?
# Every demo played to its end twice, the computer on both sides, by an optimised build of the
# headless player (tests/games). The same build compiles the game itself with gcc, as
# tools/play.sh does.
cmake -S . -B build/games -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DFWN_BUILD_TESTS=OFF -DFWN_WHOLE_GAMES=ON
cmake --build build/games --target fwn_playturns game_home sample_maps fwn1
ctest --test-dir build/games --output-on-failure -j "$(nproc)" || status=$?
# A short run of every file reader's fuzz target (clang and libFuzzer, its own build folder).
if [ "$status" -eq 0 ]; then
  bash tools/fuzz.sh || status=$?
fi
bash tools/count-test-results.sh build/test/test-results
exit "$status"
