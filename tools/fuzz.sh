#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang and libFuzzer, and runs each for a
# few seconds (FWN_FUZZ_SECONDS, default 5) from the project's own files as seeds. A crash,
# a hang or a sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FWN_FUZZ_SECONDS:-5}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWN_FUZZ=ON -DFWN_BUILD_TESTS=OFF
cmake --build build/fuzz --target fuzz_map fuzz_oob fuzz_pdt fuzz_scenario

run() {
  local target=$1
  shift
  local corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  cp "$@" "$corpus/"
  echo "fuzzing $target for ${seconds}s"
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/$target-" "$corpus" > "build/fuzz/$target.log" 2>&1 ||
    { tail -n 60 "build/fuzz/$target.log"; exit 1; }
}

run fuzz_map build/fuzz/home/Maps/*.map
run fuzz_oob home/OOBs/*.oob
run fuzz_pdt home/Data/*.pdt
# The small scenario: each run reads its map, so a large one would leave few runs.
run fuzz_scenario home/Scenarios/TarrowFord.scn
